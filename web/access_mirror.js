// access_mirror.js: the game's screen for assistive technology. The game draws everything on the canvas;
// this keeps a tree of real buttons, dialogs and texts over it, transparent and in the same places, so that
// a screen reader's cursor and the keyboard's focus move through them, and a live region that says what the
// player did. The game hands the elements over whenever they change (host/web/web_access.cpp); focusing or
// activating one here tells the game, which rings it on the canvas or presses it as a tap would.
'use strict';
(function() {
  var root = null;        // <main>: the mirror
  var live = null;        // the live region
  var elements = {};      // id -> element of the mirror
  var appliedFocus = '';  // the game's focus as last put on an element here
  var movingFocus = false;  // this script is moving the focus: not news for the game
  var lastKeyAt = -1e9;   // when Enter or Space last went down (the game takes those keys itself)

  function call(what, id) {
    if (window.Module && Module.ccall) Module.ccall(what, null, ['string'], [id]);
  }

  function make() {
    var style = document.createElement('style');
    style.textContent =
      '#access-mirror { position: fixed; left: 0; top: 0; width: 100%; height: 100%; margin: 0; opacity: 0; ' +
      'pointer-events: none; overflow: hidden; }\n' +
      '#access-mirror .place { position: absolute; margin: 0; padding: 0; border: 0; overflow: hidden; ' +
      'box-sizing: border-box; font: 12px/1 sans-serif; background: #000; color: #fff; white-space: nowrap; }\n' +
      '#access-mirror .hidden-words { position: absolute; width: 1px; height: 1px; overflow: hidden; ' +
      'clip: rect(0 0 0 0); clip-path: inset(50%); white-space: nowrap; }';
    document.head.appendChild(style);
    root = document.createElement('main');
    root.id = 'access-mirror';
    root.setAttribute('aria-label', 'Hexalume');
    var heading = document.createElement('h1');
    heading.className = 'hidden-words';
    heading.textContent = 'Hexalume';
    root.appendChild(heading);
    live = document.createElement('div');
    live.id = 'access-live';
    live.className = 'hidden-words';
    live.setAttribute('role', 'status');
    live.setAttribute('aria-live', 'polite');
    root.appendChild(live);
    document.body.appendChild(root);
    // What the canvas shows is here: assistive technology reads this and passes the canvas by.
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-hidden', 'true');
    root.addEventListener('focusin', function(event) {
      var id = event.target && event.target.dataset ? event.target.dataset.id : '';
      if (!movingFocus && id) call('hexalume_access_focus', id);
    });
    // A key press that the game took (it presses the focused button itself) must not click here as well.
    window.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' || event.key === ' ') lastKeyAt = performance.now();
    }, true);
  }

  function place(el, node, origin) {
    el.style.left = (node.x - origin.x) + 'px';
    el.style.top = (node.y - origin.y) + 'px';
    el.style.width = Math.max(1, node.w) + 'px';
    el.style.height = Math.max(1, node.h) + 'px';
  }

  function elementFor(node) {
    var el = elements[node.id];
    if (el && el.dataset.role === node.role) return el;
    if (node.role === 'button') {
      el = document.createElement('button');
      el.type = 'button';
      el.addEventListener('click', function(event) {
        // A click made by a key the game already took (detail 0, just after Enter or Space) is that key's.
        if (event.detail === 0 && performance.now() - lastKeyAt < 400) return;
        call('hexalume_access_press', el.dataset.id);
      });
    } else if (node.role === 'dialog') {
      el = document.createElement('div');
      el.setAttribute('role', 'dialog');
    } else if (node.role === 'cell') {
      // The cube as a grid of the one cell the player is on; its words say where that is.
      el = document.createElement('div');
      el.setAttribute('role', 'grid');
      el.setAttribute('aria-label', 'Cube');
      var row = document.createElement('div');
      row.setAttribute('role', 'row');
      var cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      cell.setAttribute('aria-selected', 'true');
      cell.tabIndex = 0;
      cell.dataset.id = node.id;
      row.appendChild(cell);
      el.appendChild(row);
      el.cell = cell;
    } else {
      el = document.createElement('p');
    }
    el.className = 'place';
    el.dataset.id = node.id;
    el.dataset.role = node.role;
    if (elements[node.id]) elements[node.id].remove();
    elements[node.id] = el;
    return el;
  }

  // The element that takes the focus for a node: a button, or the cube's cell.
  function focusTarget(id) {
    var el = elements[id];
    return el && el.cell ? el.cell : el;
  }

  function update(json) {
    if (!root) make();
    var tree = JSON.parse(json);
    var hadFocus = root.contains(document.activeElement);
    var seen = {};
    var byId = {};
    tree.nodes.forEach(function(node) { byId[node.id] = node; });
    var origin0 = { x: 0, y: 0 };
    var order = [];
    tree.nodes.forEach(function(node) {
      seen[node.id] = true;
      var el = elementFor(node);
      var parent = node.parent && byId[node.parent] ? byId[node.parent] : null;
      place(el, node, parent || origin0);
      if (node.role === 'button') {
        if (el.textContent !== node.name) el.textContent = node.name;
        if ('pressed' in node) el.setAttribute('aria-pressed', String(node.pressed));
        else el.removeAttribute('aria-pressed');
      } else if (node.role === 'dialog') {
        el.setAttribute('aria-label', node.name);
        if (node.modal) el.setAttribute('aria-modal', 'true');
        else el.removeAttribute('aria-modal');
      } else if (node.role === 'cell') {
        if (el.cell.textContent !== node.name) el.cell.textContent = node.name;
        el.cell.dataset.place = node.place || '';
        el.cell.style.cssText = 'display: block; width: 100%; height: 100%; overflow: hidden;';
      } else if (el.textContent !== node.name) {
        el.textContent = node.name;
      }
      order.push({ el: el, parent: parent ? elements[parent.id] : root });
    });
    Object.keys(elements).forEach(function(id) {
      if (!seen[id]) {
        elements[id].remove();
        delete elements[id];
      }
    });
    // Reading order: the game's, each element in its dialog (moved only where it is out of place).
    var next = new Map();
    order.forEach(function(item) {
      var container = item.parent;
      var after = next.has(container) ? next.get(container) : (container === root ? live.nextSibling : container.firstChild);
      if (item.el.parentNode !== container || item.el !== after) container.insertBefore(item.el, after);
      next.set(container, item.el.nextSibling);
    });
    // The keyboard's place: followed here when the player is on the mirror or uses the keyboard, so that a
    // pointer player's page keeps its focus where it was.
    var target = focusTarget(tree.focus);
    if (target && (tree.ring || hadFocus) && (tree.focus !== appliedFocus || document.activeElement !== target)) {
      movingFocus = true;
      target.focus({ preventScroll: true });
      movingFocus = false;
    }
    appliedFocus = tree.focus;
  }

  var said = [];
  function announce(text) {
    if (!root) make();
    said.push(text);
    // The same words twice still change the region, so that they are said again.
    live.textContent = live.textContent === text ? text + '\u00a0' : text;
  }

  window.hexalumeAccess = { update: update, announce: announce, said: said };
  if (window.Module && Module.accessTree) update(Module.accessTree);
})();

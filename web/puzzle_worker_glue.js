// puzzle_worker_glue.js: appended to the puzzle worker's module. Orders {id, seed, grade} come in as
// messages; each answer goes back as {id, puzzle, rating, attempts, ms} (ms: the making alone).
(function() {
  var ready = false;
  var queue = [];
  function make(order) {
    try {
      var started = performance.now();
      var answer = Module.ccall('hexalume_make_puzzle', 'string', ['number', 'number'], [order.seed, order.grade]);
      var ms = performance.now() - started;
      var parts = answer.split(' ');
      postMessage({id: order.id, puzzle: parts[0], rating: Number(parts[1]), attempts: Number(parts[2]), ms: ms});
    } catch (e) {
      postMessage({id: order.id, error: String(e)});
    }
  }
  self.onmessage = function(e) {
    if (ready) make(e.data); else queue.push(e.data);
  };
  Module.onRuntimeInitialized = function() {
    ready = true;
    queue.splice(0).forEach(make);
  };
})();

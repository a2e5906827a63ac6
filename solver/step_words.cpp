// step_words.cpp: the sentences of each technique. Houses are named by face, kind and number, each once;
// cells are not named but marked on the cube, so the sentences speak of "here" and "the marked cells".
#include "solver/step_words.h"

#include <bit>
#include <vector>

#include "solver/house_names.h"

namespace puzzle {
namespace {

// The houses from..to of the step, each named once and numbered.
std::string Houses(const std::vector<int>& houses, std::size_t from, std::size_t to, const FaceWords& faces)
{
    // `to` may lie past the end, since the loop also stops at the size of the list; an empty range
    // passes an empty list to HouseList.
    std::vector<int> part;
    for (std::size_t i = from; i < to && i < houses.size(); ++i) part.push_back(houses[i]);
    return HouseList(part, faces);
}

// Covers the sizes of the patterns described below: two cells or lines for a pair or an X-wing,
// three for a triple or a swordfish.
const char* Number(std::size_t n) { return n == 2 ? "two" : n == 3 ? "three" : "several"; }

}  // namespace

const char* StepTechniqueName(Technique t)
{
    // Both hidden singles share one name here, while TechniqueName tells box and line apart.
    switch (t) {
    case Technique::FullHouse: return "Full house";
    case Technique::HiddenSingleBox:
    case Technique::HiddenSingleLine: return "Hidden single";
    case Technique::NakedSingle: return "Naked single";
    case Technique::Pointing: return "Pointing";
    case Technique::Claiming: return "Claiming";
    case Technique::NakedPair: return "Naked pair";
    case Technique::XWing: return "X-wing";
    case Technique::HiddenPair: return "Hidden pair";
    case Technique::NakedTriple: return "Naked triple";
    case Technique::Swordfish: return "Swordfish";
    case Technique::HiddenTriple: return "Hidden triple";
    case Technique::XYWing: return "XY-wing";
    case Technique::XYZWing: return "XYZ-wing";
    }
    // Reached only by a value outside the enumerators. It is an empty string and not null because
    // DescribeStep builds a std::string from the result.
    return "";
}

std::string DigitList(std::uint16_t digits)
{
    std::vector<std::string> parts;
    // Digit d sits in bit d - 1, so the mask 132 (4 + 128) gives 3 and 8, in rising order whatever
    // the pattern's own order was.
    for (int d = 1; d <= kDigits; ++d)
        if (digits & DigitBit(d)) parts.push_back(std::to_string(d));
    return JoinWords(parts);
}

// Puts an already found step into words and does not check it. The cases rely on the order of the
// step's lists: the main house first, the pivot first among the cells, and cellDigits parallel to
// cells, as FindStep fills it.
StepTexts DescribeStep(const Step& s, const FaceWords& faces)
{
    const std::string name = StepTechniqueName(s.technique);
    const std::string d = DigitList(s.digits);
    const std::string main = s.houses.empty() ? std::string() : HouseName(s.houses.front(), faces);
    const std::string placed = std::to_string(s.placeDigit);
    // The removed digits of all cells together, for the result sentence.
    std::uint16_t removed = 0;
    // A union, so a digit lost by several cells is named once: one cell losing 3 and another
    // losing 3 and 8 give "3 and 8".
    for (const Elimination& e : s.eliminations) removed |= e.digits;
    const std::string gone = DigitList(removed);
    const std::size_t k = s.cells.size();
    StepTexts t;
    switch (s.technique) {
    case Technique::FullHouse:
        t.look = name + ": look at " + main + ".";
        t.why = name + ": " + main + " has one empty cell left, and " + placed + " is the digit it lacks.";
        t.result = placed + " goes in the last empty cell.";
        break;
    case Technique::HiddenSingleBox:
    case Technique::HiddenSingleLine:
        t.look = name + ": look at where " + placed + " can go in " + main + ".";
        // The reasons of a hidden single all hold the placed digit, so their number decides just
        // the grammar: "the marked 5 rules out" or "the marked 5s rule out". With no reasons,
        // because notes alone exclude the other cells, the sentence ends after "here".
        t.why = name + ": in " + main + ", " + placed + " fits only here" +
                (s.reasons.empty() ? std::string(".")
                                   : ": the marked " + placed + (s.reasons.size() > 1 ? "s" : "") + " rule" +
                                         (s.reasons.size() > 1 ? "" : "s") + " out its other cells.");
        t.result = placed + " goes here.";
        break;
    case Technique::NakedSingle:
        t.look = name + ": look at the marked cell in " + main + ", and at the other rows, columns and boxes through it.";
        t.why = name + ": every digit but " + placed +
                " is already in a row, column or box through this cell" +
                (s.reasons.empty() ? "" : " (the marked digits)") + ", or ruled out in its notes.";
        t.result = placed + " goes here.";
        break;
    case Technique::Pointing:
    case Technique::Claiming: {
        const std::string other = HouseName(s.houses.at(1), faces);
        // Two boxes of neighbouring faces share the cells along their edge: the step goes from box to box.
        const bool boxToBox = LabelOfHouse(s.houses.front()).shape == HouseShape::Box &&
                              LabelOfHouse(s.houses.at(1)).shape == HouseShape::Box;
        t.look = name + ": look at where " + d + " can go in " + main + ".";
        // The digit is confined to cells that lie in both houses. The first house must take it in
        // one of them, which uses up the second house's place for it as well, so the removals fall
        // in the second house.
        t.why = name + ": in " + main + ", " + d + " fits only in the marked cells, all " +
                (boxToBox ? "on the cube's edge, in " + other + " across it too." : "in " + other + ".");
        t.result = "So " + d + " can go nowhere else in " + other + ": it is taken out of the notes of the crossed cells.";
        break;
    }
    case Technique::NakedPair:
    case Technique::NakedTriple:
        t.look = name + ": look at the cells of " + main + " that can hold only a few digits.";
        t.why = name + ": the " + Number(k) + " marked cells of " + main + " can hold only " + d +
                ", so these digits go in them and nowhere else in it.";
        // The verb follows the digits really removed, not those of the pattern: a pair of 3 and 8
        // whose neighbours had only 8 left to lose reads "So 8 is".
        t.result = "So " + gone + (CountDigits(removed) == 1 ? " is" : " are") +
                   " taken out of the notes of its other cells.";
        break;
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
        t.look = name + ": look at where " + d + " can go in " + main + ".";
        t.why = name + ": in " + main + ", " + d + " fit only in the " + Number(k) +
                " marked cells, so those cells hold nothing else.";
        // The reverse of the naked sets: here s.digits stay in the marked cells, and what goes is
        // the other candidates of those same cells.
        t.result = "So the other digits, " + gone + ", are taken out of the notes of the marked cells.";
        break;
    case Technique::XWing:
    case Technique::Swordfish: {
        // The first half of the houses are the lines that confine the digit, the second half the
        // houses crossing them, which lose it elsewhere. A swordfish has six houses, so 0 to 2 are
        // the lines and 3 to 5 the crossing ones.
        const std::size_t bases = s.houses.size() / 2;
        t.look = name + ": look at where " + d + " can go in " + Houses(s.houses, 0, bases, faces) + ".";
        t.why = name + ": in these " + Number(bases) + " lines, " + d + " fits only in the marked cells, all in " +
                Houses(s.houses, bases, s.houses.size(), faces) + ", so each line takes its " + d + " in one of them.";
        t.result = "So " + d + " is taken out of the notes of the other cells of " +
                   Houses(s.houses, bases, s.houses.size(), faces) + ".";
        break;
    }
    case Technique::XYWing:
    case Technique::XYZWing: {
        // The pivot comes first, then the pincer sharing a digit with it, then the other pincer.
        const std::uint16_t pivot = s.cellDigits.at(0), one = s.cellDigits.at(1), two = s.cellDigits.at(2);
        // The digit that the pattern removes, which both pincers hold. It is masked out below to
        // leave what ties the pivot to one pincer.
        const std::uint16_t zb = s.digits;
        // With pivot 1 2 5, pincers 1 5 and 2 5 and removed digit 5, x is 1 and y is 2. In an
        // XYZ-wing the pivot holds the removed digit too, so without the mask x would read "1 and
        // 5".
        const std::string x = DigitList(static_cast<std::uint16_t>(pivot & one & ~zb));
        const std::string y = DigitList(static_cast<std::uint16_t>(pivot & two & ~zb));
        t.look = name + ": look at the pivot, marked darker, and its two pincers in " +
                 Houses(s.houses, 0, s.houses.size(), faces) + ".";
        if (s.technique == Technique::XYWing)
            t.why = name + ": the pivot holds " + x + " or " + y + ". With " + x + ", the pincer that holds " + x +
                    " or " + d + " takes " + d + "; with " + y + ", the pincer that holds " + y + " or " + d +
                    " does. Either way one pincer is " + d + ".";
        else
            t.why = name + ": the pivot holds " + x + ", " + y + " or " + d + "; the pincers hold " + x + " or " + d +
                    ", and " + y + " or " + d + ". Whichever the pivot takes, one of the three is " + d + ".";
        // In an XYZ-wing the pivot itself may take the digit, so a cell must see it as well as
        // both pincers to lose the digit.
        t.result = "So " + d + " is taken out of the notes of the cells that see " +
                   (s.technique == Technique::XYWing ? "both pincers." : "all three of them.");
        break;
    }
    }
    // A technique matching no case leaves all three sentences empty.
    return t;
}

}  // namespace puzzle

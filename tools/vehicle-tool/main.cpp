// vehicle-tool: converts between the vehicle file and the vehicle string, and checks a
// vehicle against the block catalogue.
//   vehicle-tool [--assets DIR] to-string FILE
//   vehicle-tool [--assets DIR] to-file STRING OUT
//   vehicle-tool [--assets DIR] check [--capacity N] FILE|STRING
//                                the garage's rules: every block joined to the cabin, no block
//                                standing in another, a block besides the cabin, the mass within
//                                the carrying capacity and (with --capacity) the block count
//                                within the player's block capacity, cabin included
//   vehicle-tool [--assets DIR] save-ai [--replace] NAME FILE|STRING
//                                stores it as built-in VehicleAI/NAME; an existing one (the
//                                same name in any case) is replaced only with --replace
// Exit code: 0 fine, 1 the vehicle has problems, 2 unreadable input or bad usage.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/atomic_file.h"
#include "game/core/save_arr_vehicle.h"
#include "game/core/vehicle_check.h"
#include "game/core/vehicle_string.h"
#include "game/modes/ai_vehicle_store.h"

using namespace game;

namespace {
// Turns a vehicle from one stored form into the other, prints a check of it, or stores it as a
// built-in one. LoadVehicle is the common entrance: it accepts a path or the vehicle itself and
// yields a record plus a note of the form it came from. That note goes with the record into the
// later calls, because the two forms count their blocks differently. The commands that write a
// file therefore set the count anew before saving. Errors go to standard error, results to
// standard output.
constexpr int kFine = 0, kProblems = 1, kUnreadable = 2;

int Usage() {
    std::cerr << "usage: vehicle-tool [--assets DIR] to-string FILE\n"
                 "       vehicle-tool [--assets DIR] to-file STRING OUT\n"
                 "       vehicle-tool [--assets DIR] check [--capacity N] FILE|STRING\n"
                 "       vehicle-tool [--assets DIR] save-ai [--replace] NAME FILE|STRING\n";
    return kUnreadable;
}

// fromString says which way the record's block count is to be read, so record and flag must be
// passed on together.
struct Loaded {
    SaveArrVehicle record;
    bool fromString = false;
};

// A path to a file holds a vehicle file (JSON) or a vehicle string; anything else is a string.
std::optional<Loaded> LoadVehicle(const std::string& arg, std::string& error) {
    std::string text = arg;
    std::error_code ec;
    // The error code keeps this from throwing when the argument is no possible path, such as a
    // very long vehicle string. A mistyped file name also lands here as not a file and is then
    // read as a vehicle string.
    if (std::filesystem::is_regular_file(arg, ec)) {
        // Reading is capped at the size limit of a vehicle text.
        auto content = AtomicFile::Read(arg, SaveArrVehicle::kMaxTextBytes);
        if (!content) {
            error = arg + ": cannot be read";
            return std::nullopt;
        }
        text = *content;
    }
    size_t first = text.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides: a brace means JSON, whether it came from a
    // file or straight from the command line. Blank input has no such character and goes on to the
    // string reader.
    if (first != std::string::npos && text[first] == '{') {
        auto r = SaveArrVehicle::FromJson(text);
        if (!r) {
            error = arg + ": " + r.error();
            return std::nullopt;
        }
        return Loaded{std::move(r).value(), false};
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Line ends at the back were taken off just above, since a text file commonly ends with one;
    // other blanks stay part of the string.
    auto r = VehicleString::Read(text);
    if (!r) {
        error = "vehicle string: " + r.error();
        return std::nullopt;
    }
    return Loaded{std::move(r).value(), true};
}

std::string Fixed(float v) {
    char buf[64];
    // Fits every finite float: the largest has 39 digits, which with sign, point, two decimals and
    // the final zero makes 44 characters.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// The garage rule a problem breaks, as the check names it.
const char* RuleOf(VehicleProblem::Kind kind) {
    switch (kind) {
        case VehicleProblem::Kind::UnknownBlock:
            return "catalogue";
        case VehicleProblem::Kind::NotReached:
            return "connection";
        case VehicleProblem::Kind::Collision:
        case VehicleProblem::Kind::Direction:
            return "collision";
        case VehicleProblem::Kind::Overload:
            return "mass";
    }
    return "rule";
}

int Check(const Loaded& v, std::optional<int> capacity) {
    VehicleReport report = VehicleCheck::Check(v.record, v.fromString);
    std::vector<std::string> problems;
    for (const VehicleProblem& p : report.problems)
        problems.push_back(std::string(RuleOf(p.kind)) + ": " + p.text);
    // The garage's play button takes no vehicle that is its cabin alone.
    if (report.blocks.size() < 2)
        problems.push_back("blocks: only the cabin; a vehicle needs a block besides it");
    if (capacity && static_cast<int>(report.blocks.size()) > *capacity)
        problems.push_back("capacity: " + std::to_string(report.blocks.size()) +
                           " blocks, cabin included, above " + std::to_string(*capacity));
    std::cout << "blocks: " << report.blocks.size() << " (cabin included)\n";
    for (const VehicleBlockInfo& b : report.blocks) {
        std::cout << "  " << b.serialNumber << " " << b.name << " at (" << Fixed(b.position.x) << ", "
                  << Fixed(b.position.y) << ", " << Fixed(b.position.z) << ")"
                  << (!b.known ? " unknown" : (b.reached ? "" : " not joined")) << "\n";
    }
    const VehicleFigures& f = report.figures;
    std::cout << "mass: " << f.mass << "\n"
              << "carrying capacity: " << Fixed(f.capacity) << "\n"
              << "strength: " << f.strength << " (blocks " << Fixed(f.strengthSum) << ")\n"
              << "energy: " << Fixed(f.energy) << " recovery " << Fixed(f.recovery) << "/s\n"
              << "wheels: " << f.wheelCount << " (" << f.poweredWheels << " powered, drive " << f.drive
              << ")\n"
              << "weapons: " << f.weaponCount << " (" << f.rockets << " Turret_rocket)\n";
    if (problems.empty()) {
        std::cout << "problems: none\n";
        return kFine;
    }
    std::cout << "problems: " << problems.size() << "\n";
    for (const std::string& p : problems) std::cout << "  " << p << "\n";
    return kProblems;
}
// A built-in computer vehicle must be one the game can take into battle.
int SaveAI(const std::string& name, const std::string& input, bool replace) {
    namespace store = ai_vehicle_store;
    if (name.empty()) {
        std::cerr << store::kNoNameLog << "\n";
        return kUnreadable;
    }
    if (!store::IsPlainName(name)) {
        std::cerr
            << name.substr(0, store::kMaxNameLength)
            << ": not a plain vehicle name: letters, digits, '_' and '-' (not first), and no device name\n";
        return kUnreadable;
    }
    std::string error;
    auto v = LoadVehicle(input, error);
    if (!v) {
        std::cerr << error << "\n";
        return kUnreadable;
    }
    const size_t entries = v->record.EntriesToCreate(v->fromString);
    if (entries < 1) {
        std::cerr << store::kTooFewBlocksLog << "\n";
        return kProblems;
    }
    SaveArrVehicle file;
    for (size_t i = 0; i < entries; ++i)
        file.Append(v->record.nameBlock[i], v->record.Position(i), v->record.Rotation(i));
    file.totalBlock = static_cast<int32_t>(entries) + 1;
    VehicleReport report = VehicleCheck::Check(file, false);
    if (!report.ok()) {
        for (const VehicleProblem& p : report.problems) std::cerr << p.text << "\n";
        return kProblems;
    }
    const std::filesystem::path folder = engine::Resources::Root() / "VehicleAI";
    if (auto werr = store::Write(file, name, folder, replace)) {
        std::cerr << name << ": " << *werr << "\n";
        return kUnreadable;
    }
    std::cout << store::kSavedLog << name << "\n";
    return kFine;
}
}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--assets") {
        engine::Resources::SetRoot(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    const std::string& cmd = args[0];
    std::string error;

    if (cmd == "to-string" && args.size() == 2) {
        auto v = LoadVehicle(args[1], error);
        if (!v) {
            std::cerr << error << "\n";
            return kUnreadable;
        }
        std::cout << VehicleString::Write(v->record, v->fromString) << "\n";
        return kFine;
    }
    if (cmd == "to-file" && args.size() == 3) {
        auto v = LoadVehicle(args[1], error);
        if (!v) {
            std::cerr << error << "\n";
            return kUnreadable;
        }
        SaveArrVehicle file = v->record;
        size_t entries = file.EntriesToCreate(v->fromString);
        file.totalBlock = static_cast<int32_t>(entries) + 1;  // the file's count holds the cabin
        auto text = file.ToJson();
        if (!text) {
            std::cerr << text.error() << "\n";
            return kUnreadable;
        }
        if (auto werr = AtomicFile::Write(args[2], *text)) {
            std::cerr << args[2] << ": " << *werr << "\n";
            return kUnreadable;
        }
        return kFine;
    }
    if (cmd == "check" && (args.size() == 2 || (args.size() == 4 && args[1] == "--capacity"))) {
        std::optional<int> capacity;
        if (args.size() == 4) {
            char* end = nullptr;
            const long n = std::strtol(args[2].c_str(), &end, 10);
            if (args[2].empty() || *end != '\0' || n < 1 || n > 100000) {
                std::cerr << "--capacity needs a whole number of blocks from 1 to 100000\n";
                return kUnreadable;
            }
            capacity = static_cast<int>(n);
        }
        auto v = LoadVehicle(args.back(), error);
        if (!v) {
            std::cerr << error << "\n";
            return kUnreadable;
        }
        return Check(*v, capacity);
    }
    if (cmd == "save-ai" && args.size() == 3) return SaveAI(args[1], args[2], false);
    if (cmd == "save-ai" && args.size() == 4 && args[1] == "--replace") return SaveAI(args[2], args[3], true);
    return Usage();
}

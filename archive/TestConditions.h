// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a batch was tested, as a hardness test report states it: the
// material, the impact device, the direction of the impacts, the standard
// followed, the surface and the temperature, and the instrument used. The
// tester sends none of it; the lab enters it once per test object and per
// instrument, and a batch keeps its own copy, edited only with a reason.
// Texts are Windows-1251 bytes, as typed; an empty text was not stated.
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace archive {

// The direction of the impacts, which the tester's readings depend on.
enum class ImpactDirection { NotStated, Down, DownSlant, Horizontal, UpSlant, Up };

// The tester and its impact device, registered once by the tester's serial
// number.
struct Instrument {
    std::string model = {};         // "ВИРАН-3К"
    std::string serial = {};        // the tester's serial number; empty: none named
    std::string deviceType = {};    // the impact device type: "D", "DC", "G" …
    std::string deviceSerial = {};  // the impact device's serial number

    bool operator==(const Instrument&) const = default;
};

// How a scale's readings are accepted against its limits: every reading
// within them (a batch's usual rule), or their mean within them.
enum class AcceptanceRule { NotStated, EveryReading, Mean };

// Fewer readings of a scale than this, unless the object asks for another
// minimum, and its protocol says so: the usual Leeb practice averages at
// least five impacts.
constexpr int DefaultMinimumImpacts = 5;
// A stated minimum lies in 1 ..= this.
constexpr int LargestMinimumImpacts = 999;

struct TestConditions {
    std::string material = {};  // a material group, or typed
    std::string impactDevice = {};
    ImpactDirection direction = ImpactDirection::NotStated;
    std::string standard = {};               // "ISO 16859-1"
    std::string surface = {};                // how the surface was prepared
    std::optional<double> temperature = {};  // of the test piece, °C
    Instrument instrument = {};
    AcceptanceRule acceptance = AcceptanceRule::NotStated;
    std::optional<int> minimumImpacts = {};  // per scale, 1 ..= LargestMinimumImpacts

    bool operator==(const TestConditions&) const = default;
};

// "down", "down-45", "horizontal", "up-45", "up"; empty for NotStated.
const char* DirectionCode(ImpactDirection direction);
// An unknown code reads as NotStated.
ImpactDirection DirectionFromCode(const QString& code);
// Every direction a batch may state, in the order a list offers them.
const std::vector<ImpactDirection>& StatedDirections();

// "every-reading", "mean"; empty for NotStated.
const char* AcceptanceCode(AcceptanceRule rule);
// An unknown code reads as NotStated.
AcceptanceRule AcceptanceFromCode(const QString& code);
// The rule a batch is judged by: every reading, unless it states another.
AcceptanceRule RuleInForce(const TestConditions& conditions);
// The fewest readings of a scale the batch expects.
int MinimumImpactsOf(const TestConditions& conditions);

// A scale the tester converts Leeb hardness into by one of its
// calibration scales: every scale but HL itself.
bool ConvertedFromLeeb(const std::string& scaleName);

// What the object's defaults supply: each condition the batch left unstated.
TestConditions WithDefaults(TestConditions batch, const TestConditions& defaults);

// As JSON (texts decoded, null for what was not stated), the same in the
// journal, in a frozen protocol and in the command line's output.
QJsonObject ConditionsJson(const TestConditions& conditions);
// None when the object is not one ConditionsJson wrote.
std::optional<TestConditions> ConditionsFromJson(const QJsonObject& json);

}  // namespace archive

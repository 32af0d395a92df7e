// Operation `calc` with the built-in 2025 Greek factors: worked values, the validation order
// and the status results.
#include <gtest/gtest.h>

#include <string>

#include "kernel_test_support.h"

namespace tallyfern::testing {
namespace {

// Drives the calculation through JSON text: shared definition and context strings are joined with
// a row into one request, and the answer's status, figures or message is compared. Three
// parameterised suites cover worked figures, statuses and error messages; the plain tests pin
// exact output and relations between requests. A problem in the entered data comes back as a
// successful answer with a status, while a malformed request fails with a message. Many cases
// change one fragment of a shared string, so an edit to these strings can shift or break expected
// results far below.
const std::string kContext =
    R"({"ch4Gwp":28,"n2oGwp":265,"gasRatio":0.9,"oilDensity":0.839,"gridCo2":225.1139,)"
    R"("suppliers":[["dei","PPC / ΔΕΗ",274.21],["metlen","METLEN / Protergia",274.107]]})";

// The worked figures fix the scales: co2 is in tonnes per terajoule, ch4 and n2o in kilograms per
// terajoule. The units already state energy, so no ncv is needed; GCV amounts are first multiplied
// by the context's gasRatio.
const std::string kGas =
    R"({"id":"gas","scope":1,"units":["kWh GCV","kWh NCV","MWh GCV","MWh NCV"],)"
    R"("co2":55.78,"ch4":1,"n2o":0.1,"en":"Natural gas","ref":"B"})";
// Has no density of its own: litres use the row's density, or the context's oilDensity when the
// row leaves it blank. ncv is in terajoules per tonne.
const std::string kOil =
    R"({"id":"oil","scope":1,"units":["L","kg","t"],"co2":73.78,"ch4":3,"n2o":0.6,"ncv":0.0428})";
// There is no co2 member because that part comes from the chosen supplier. ch4 and n2o are
// kilograms per MWh: 1 MWh gives 0.0052525 × 28 / 1000 = 0.00014707 t from CH4.
const std::string kElectric =
    R"({"id":"electric","scope":2,"units":["kWh","MWh"],"ch4":0.0052525,"n2o":0.0015249})";
// The biogenic flag takes the CO2 out of the total and reports it separately, while CH4 and N2O
// still count. The status cases expect missingFactor when this definition loses the flag.
const std::string kBiomass =
    R"({"id":"biomass","scope":1,"units":["kg","t"],"co2":112,"ch4":30,"n2o":4,)"
    R"("ncv":0.0156,"biogenic":true})";
// Carries its own density, in kilograms per litre, so unlike heating oil it reads neither the
// row's density nor the context's.
const std::string kCarPetrol =
    R"({"id":"carpetrol","scope":1,"units":["L","kg","t"],"co2":73.26,"ch4":8.79,)"
    R"("n2o":1.31,"ncv":0.04279,"density":0.7475})";
// The gwp alone is the factor, in kg CO₂e per kg, so no fuel factors, ncv or source are needed.
const std::string kSf6 = R"({"id":"sf6","scope":1,"units":["kg","t"],"gwp":23500})";
// The amount is itself an emission, so the row gives a source but no factor.
const std::string kProcess =
    R"({"id":"process","scope":1,"units":["t CO₂e","kg CO₂e"],"custom":"direct"})";
// The row brings the factor, per kilogram of gas, together with its source.
const std::string kRefrigerants =
    R"({"id":"refrigerants","scope":1,"units":["kg","t"],"custom":"gwp"})";
// The row's factor is per kWh even when the amount is entered in MWh.
const std::string kHeat = R"({"id":"heat","scope":2,"units":["kWh","MWh"],"custom":"energy"})";
// Lists no units and no custom kind: the row brings unit, factor and source, and the calculation
// has to accept the unit without a list in the definition.
const std::string kScope3 = R"({"id":"s3-1","scope":3,"category":1})";

// The three arguments are spliced in as raw JSON with no quoting or escaping, which lets a case
// pass "null", "7" or "[]" where an object belongs. A plain string argument has to bring its own
// quotes.
std::string calc_request(const std::string& definition, const std::string& row,
                         const std::string& context = kContext) {
  return R"({"op":"calc","definition":)" + definition + R"(,"row":)" + row + R"(,"context":)" +
         context + "}";
}

// Takes the members without outer braces or a leading comma. The text must not be empty, or the
// comma after the status would stand before the closing brace and spoil the JSON.
std::string entered(const std::string& members) {
  return R"({"status":"entered",)" + members + "}";
}

// Replaces the first occurrence of `from` in `text`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A fragment that no longer occurs is printed here, and replace then throws out_of_range for
  // npos. A case therefore cannot go on with an unchanged definition after someone rewords the
  // shared strings.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Expected figures for one included row. The value and the gas parts are tonnes of CO₂e, and value
// is the sum of co2, ch4 and n2o, with biogenic kept outside that sum.
struct WorkedValue {
  // Becomes the last part of the test's name through the lambda given to the suite, so it must be
  // unique there and use only letters, digits and underscores.
  std::string name;
  std::string request;
  double value;
  double co2;
  double ch4;
  double n2o;
  // Terajoules; an absent value means the answer must hold an explicit null, as for electricity.
  std::optional<double> energy;
  // Kilograms of CO₂e per unit as entered, so the same gas has 0.2010042 per kWh NCV and 201.0042
  // per MWh NCV.
  double factor;
  double biogenic;
};

// GoogleTest finds this overload through the type's namespace and shows the case name in place of
// a raw byte dump.
void PrintTo(const WorkedValue& c, std::ostream* os) { *os << c.name; }

class WorkedValueTest : public ::testing::TestWithParam<WorkedValue> {};

TEST_P(WorkedValueTest, MatchesToTenDigits) {
  const WorkedValue& expected = GetParam();
  const Response response(expected.request);
  // Stops on an error answer and shows its text, because the figures below exist only in a
  // successful one.
  ASSERT_TRUE(response.ok()) << response.text;
  EXPECT_EQ(response.status(), "included");
  // Compared with a tolerance because the expected decimals were worked out by steps that may
  // round differently from the calculation's own doubles.
  EXPECT_TRUE(near_ten_digits(response.number("value"), expected.value));
  EXPECT_TRUE(near_ten_digits(response.number("co2"), expected.co2));
  EXPECT_TRUE(near_ten_digits(response.number("ch4"), expected.ch4));
  EXPECT_TRUE(near_ten_digits(response.number("n2o"), expected.n2o));
  EXPECT_TRUE(near_ten_digits(response.number("factor"), expected.factor));
  EXPECT_TRUE(near_ten_digits(response.number("biogenic"), expected.biogenic));
  if (expected.energy) {
    EXPECT_TRUE(near_ten_digits(response.number("energy"), *expected.energy));
  } else {
    // The pointer is checked first because the next line dereferences it; a missing member and a
    // null one are different answers, and only null passes.
    ASSERT_NE(response.field("energy"), nullptr);
    EXPECT_EQ(response.field("energy")->kind, wire::Kind::Null);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Calc, WorkedValueTest,
    ::testing::Values(
        WorkedValue{"GasKwhGcv",
                    calc_request(kGas, entered(R"("amount":"10000","unit":"kWh GCV")")), 1.8090378,
                    1.807272, 0.0009072, 0.0008586, 0.0324, 0.18090378, 0.0},
        WorkedValue{"GasMwhNcv", calc_request(kGas, entered(R"("amount":10,"unit":"MWh NCV")")),
                    2.010042, 2.00808, 0.001008, 0.000954, 0.036, 201.0042, 0.0},
        WorkedValue{
            "Electricity",
            calc_request(kElectric, entered(R"("amount":"1000","unit":"kWh","supplier":"dei")")),
            0.2747611685, 0.27421, 0.00014707, 0.0004040985, std::nullopt, 0.2747611685, 0.0},
        WorkedValue{"HeatingOilDefaultDensity",
                    calc_request(kOil, entered(R"("amount":"1000","unit":"L","density":"")")),
                    2.658106712, 2.649380776, 0.0030163728, 0.0057095628, 0.0359092, 2.658106712,
                    0.0},
        WorkedValue{"Biomass", calc_request(kBiomass, entered(R"("amount":"1","unit":"t")")),
                    0.02964, 0.0, 0.013104, 0.016536, 0.0156, 29.64, 1.7472},
        WorkedValue{"CustomSupplier",
                    calc_request(kElectric, entered(R"("amount":"1","unit":"MWh",)"
                                                    R"("supplier":"custom","factor":"250",)"
                                                    R"("source":"supplier letter")")),
                    0.2505511685, 0.25, 0.00014707, 0.0004040985, std::nullopt, 250.5511685, 0.0}),
    [](const auto& info) { return info.param.name; });

TEST(Calc, FixedGwpSf6) {
  const Response kg(calc_request(kSf6, entered(R"("amount":"2","unit":"kg")")));
  // The whole text is compared, which also pins the member order, the decimal point on whole
  // numbers and the absence of gas parts and energy for this kind. The value is 2 × 23500 / 1000 =
  // 47 t.
  EXPECT_EQ(kg.text, R"({"data":{"factor":23500.0,"status":"included","value":47.0},"ok":true})");
  const Response tonnes(calc_request(kSf6, entered(R"("amount":"2","unit":"t")")));
  EXPECT_EQ(tonnes.number("value"), 47000.0);
}

// The factor has to come from the definition and context, since dividing the total by the amount
// would be 0 / 0 here.
TEST(Calc, AmountZeroStillReportsTheFactor) {
  const Response response(calc_request(kGas, entered(R"("amount":"0","unit":"kWh NCV")")));
  EXPECT_EQ(response.status(), "included");
  for (const char* key : {"value", "co2", "ch4", "n2o", "energy", "biogenic"}) {
    EXPECT_EQ(response.number(key), 0.0) << key;
  }
  // One kWh net is 0.0036 GJ, or 0.0000036 TJ, and 0.0036 × (55.78 + 0.028 + 0.0265) = 0.2010042
  // kg per kWh.
  EXPECT_TRUE(near_ten_digits(response.number("factor"), 0.2010042));
}

TEST(Calc, GrossGasIsNetTimesRatio) {
  const Response gross(calc_request(kGas, entered(R"("amount":"12345","unit":"kWh GCV")")));
  const Response net(calc_request(kGas, entered(R"("amount":"12345","unit":"kWh NCV")")));
  // The 0.9 repeats the context's gasRatio, so the two must be changed together.
  EXPECT_TRUE(near_ten_digits(gross.number("value"), *net.number("value") * 0.9));
}

// Compares the complete answers, so a JSON number and the same number as text may not differ even
// in formatting.
TEST(Calc, NumberAndStringQuantitiesAgree) {
  EXPECT_EQ(respond(calc_request(kGas, entered(R"("amount":12,"unit":"kWh NCV")"))),
            respond(calc_request(kGas, entered(R"("amount":"12","unit":"kWh NCV")"))));
}

// The row's 0.9 would change the mass of 100 L from 74.75 kg to 90 kg, so equal answers show that
// it is not read.
TEST(Calc, VehicleUsesItsOwnDensityWhateverTheRowSays) {
  EXPECT_EQ(respond(calc_request(kCarPetrol, entered(R"("amount":"100","unit":"L")"))),
            respond(calc_request(kCarPetrol, entered(R"("amount":"100","unit":"L",)"
                                                     R"("density":"0.9","source":"x")"))));
  const Response response(calc_request(kCarPetrol, entered(R"("amount":"1000","unit":"L")")));
  // 1000 L weigh 0.7475 t and hold 0.7475 × 0.04279 = 0.031985525 TJ. Multiplied by 73.26 +
  // 0.24612 + 0.34715 = 73.85327 t per TJ that is about 2.3622 t, or the same number of kilograms
  // per litre.
  EXPECT_TRUE(near_ten_digits(response.number("factor"), 2.36223561392));
}

// A row density replaces the context's 0.839 only for litres, and then needs a source. The comma
// in "0,85" is read as a decimal separator.
TEST(Calc, HeatingOilDensityOverride) {
  const Response documented(calc_request(
      kOil, entered(R"("amount":"1000","unit":"L","density":"0,85","source":"delivery note")")));
  EXPECT_TRUE(near_ten_digits(documented.number("energy"), 0.0428 * 0.85));
  // The density of 3 is above the limit of 2 and has no source, yet kilograms need no conversion,
  // so the row is still included and 1000 kg gives exactly one tonne's energy.
  const Response in_kg(calc_request(kOil, entered(R"("amount":"1000","unit":"kg","density":"3")")));
  EXPECT_TRUE(near_ten_digits(in_kg.number("energy"), 0.0428));
}

struct StatusCase {
  std::string name;
  std::string request;
  // The answer's status word; for rows that were entered it is included, invalid, missingFactor or
  // missingDensity.
  std::string status;
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// Together with the error suite, these cases fix the order for an entered fuel row: status, scope,
// GWP rule, custom kind, units, fuel factors, definition density, biogenic flag, suppliers,
// context numbers, context ranges, then the amount. A request with two problems is answered for
// the earlier one, so moving a check changes results here.
class StatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTest, AnswersWithTheStatus) {
  const Response response(GetParam().request);
  // Even invalid and missingFactor arrive in a successful answer; ok is false only for the
  // messages tested by ErrorTest.
  ASSERT_TRUE(response.ok()) << response.text;
  EXPECT_EQ(response.status(), GetParam().status) << response.text;
}

// Valid for the gas definition, so when a case alters one fragment of that definition or the
// context, the status comes from the alteration.
const std::string kGasRow = entered(R"("amount":"100","unit":"kWh NCV")");

// Definition and context are checked even where the result would not use the value: a density of 0
// on gas and an oil density of 2.1 in an SF6 request both stop the calculation. The density limit
// includes its end, so 2 passes and 2.5 does not. A source made of a space and a no-break space
// counts as missing. Results too large for a double end as invalid: 1e15 × 1e300 would be 1e315.
// The na and unknown rows return before definition and context are read, hence the null and 7.
INSTANTIATE_TEST_SUITE_P(
    Calc, StatusTest,
    ::testing::Values(
        StatusCase{"NotApplicableNeedsNothing", calc_request("null", R"({"status":"na"})", "7"),
                   "na"},
        StatusCase{"UnknownNeedsNothing", calc_request("[]", R"({"status":"unknown"})", "{}"),
                   "unknown"},
        StatusCase{"UnitNotListed", calc_request(kGas, entered(R"("amount":"1","unit":"t")")),
                   "invalid"},
        StatusCase{"UnitCaseSensitive",
                   calc_request(kGas, entered(R"("amount":"1","unit":"kwh NCV")")), "invalid"},
        StatusCase{"BadAmount",
                   calc_request(kGas, entered(R"("amount":"1.234,5","unit":"kWh NCV")")),
                   "invalid"},
        StatusCase{"AmountTrue", calc_request(kGas, entered(R"("amount":true,"unit":"kWh NCV")")),
                   "invalid"},
        StatusCase{"AmountAboveLimit",
                   calc_request(kGas, entered(R"("amount":"2e15","unit":"kWh NCV")")), "invalid"},
        StatusCase{"NegativeNumberAmount",
                   calc_request(kGas, entered(R"("amount":-5,"unit":"kWh NCV")")), "invalid"},
        StatusCase{"GwpOnOil",
                   calc_request(with(kOil, R"("id":"oil")", R"("id":"oil","gwp":1)"),
                                entered(R"("amount":"1","unit":"kg")")),
                   "missingFactor"},
        StatusCase{"NullGwpOnOilIsFine",
                   calc_request(with(kOil, R"("id":"oil")", R"("id":"oil","gwp":null)"),
                                entered(R"("amount":"1","unit":"kg")")),
                   "included"},
        StatusCase{"Sf6WithoutGwp",
                   calc_request(R"({"id":"sf6","scope":1,"units":["kg"]})",
                                entered(R"("amount":"1","unit":"kg")")),
                   "missingFactor"},
        StatusCase{"Sf6ZeroGwp",
                   calc_request(with(kSf6, "23500", "0"), entered(R"("amount":"1","unit":"kg")")),
                   "missingFactor"},
        StatusCase{"MissingCo2", calc_request(with(kGas, R"("co2":55.78,)", ""), kGasRow),
                   "missingFactor"},
        StatusCase{"StringCo2", calc_request(with(kGas, "55.78", R"("55.78")"), kGasRow),
                   "missingFactor"},
        StatusCase{"NegativeCh4", calc_request(with(kGas, R"("ch4":1)", R"("ch4":-1)"), kGasRow),
                   "missingFactor"},
        StatusCase{
            "ElectricityNeedsNoCo2",
            calc_request(kElectric, entered(R"("amount":"5","unit":"kWh","supplier":"dei")")),
            "included"},
        StatusCase{"UnknownSupplier",
                   calc_request(kElectric, entered(R"("amount":"5","unit":"kWh","supplier":"x")")),
                   "missingFactor"},
        StatusCase{"CustomSupplierWithoutSource",
                   calc_request(kElectric, entered(R"("amount":"5","unit":"kWh",)"
                                                   R"("supplier":"custom","factor":"250")")),
                   "missingFactor"},
        StatusCase{
            "CustomSupplierBlankSource",
            calc_request(kElectric, entered(R"("amount":"5","unit":"kWh","supplier":"custom",)"
                                            R"("factor":"250","source":" \u00a0")")),
            "missingFactor"},
        StatusCase{"ZeroNcv",
                   calc_request(with(kOil, "0.0428", "0"), entered(R"("amount":"1","unit":"kg")")),
                   "missingFactor"},
        StatusCase{"VehicleWithoutDensity",
                   calc_request(with(kCarPetrol, R"(,"density":0.7475)", ""),
                                entered(R"("amount":"1","unit":"kg")")),
                   "missingDensity"},
        StatusCase{
            "DensityAboveTwo",
            calc_request(with(kCarPetrol, "0.7475", "2.5"), entered(R"("amount":"1","unit":"kg")")),
            "missingDensity"},
        StatusCase{
            "DensityOfTwoIsAllowed",
            calc_request(with(kCarPetrol, "0.7475", "2"), entered(R"("amount":"1","unit":"L")")),
            "included"},
        StatusCase{"DensityOnGasIsChecked",
                   calc_request(with(kGas, R"("id":"gas")", R"("id":"gas","density":0)"), kGasRow),
                   "missingDensity"},
        StatusCase{"OilDensityWithoutSource",
                   calc_request(kOil, entered(R"("amount":"1000","unit":"L","density":"0.85")")),
                   "missingDensity"},
        StatusCase{"OilDensityThreeWithSource",
                   calc_request(kOil, entered(R"("amount":"1000","unit":"L","density":"3",)"
                                              R"("source":"x")")),
                   "missingDensity"},
        StatusCase{"OilDensityNotANumber",
                   calc_request(kOil, entered(R"("amount":"1000","unit":"L","density":"abc",)"
                                              R"("source":"x")")),
                   "missingDensity"},
        StatusCase{"OilDensityCheckedBeforeAmount",
                   calc_request(kOil, entered(R"("amount":"x","unit":"L","density":"0.85")")),
                   "missingDensity"},
        StatusCase{"BiomassNotBiogenic",
                   calc_request(with(kBiomass, R"(,"biogenic":true)", ""),
                                entered(R"("amount":"1","unit":"t")")),
                   "missingFactor"},
        StatusCase{"BiogenicNotAFlag",
                   calc_request(with(kOil, R"("id":"oil")", R"("id":"oil","biogenic":1)"),
                                entered(R"("amount":"1","unit":"kg")")),
                   "missingFactor"},
        StatusCase{"FossilFuelBiogenicFalse",
                   calc_request(with(kOil, R"("id":"oil")", R"("id":"oil","biogenic":false)"),
                                entered(R"("amount":"1","unit":"kg")")),
                   "included"},
        StatusCase{"ZeroCh4Gwp",
                   calc_request(kGas, kGasRow, with(kContext, "\"ch4Gwp\":28", "\"ch4Gwp\":0")),
                   "missingFactor"},
        StatusCase{
            "GasRatioAboveOne",
            calc_request(kGas, kGasRow, with(kContext, "\"gasRatio\":0.9", "\"gasRatio\":1.1")),
            "missingFactor"},
        StatusCase{"OilDensityAboveTwoInContext",
                   calc_request(kSf6, entered(R"("amount":"1","unit":"kg")"),
                                with(kContext, "\"oilDensity\":0.839", "\"oilDensity\":2.1")),
                   "missingFactor"},
        StatusCase{
            "CustomWithoutSource",
            calc_request(kRefrigerants, entered(R"("amount":"1","unit":"kg","factor":"1430")")),
            "missingFactor"},
        StatusCase{"CustomFactorMissing",
                   calc_request(kHeat, entered(R"("amount":"1","unit":"kWh","source":"x")")),
                   "missingFactor"},
        StatusCase{"Scope3LegacyNoSource",
                   calc_request(kScope3, entered(R"("amount":"1","unit":"km","factor":"2")")),
                   "missingFactor"},
        StatusCase{"Scope3LegacyBadUnit",
                   calc_request(kScope3, entered(R"("amount":"1","unit":"kwh","source":"x")")),
                   "invalid"},
        StatusCase{"Scope3LegacyNoFactor",
                   calc_request(kScope3, entered(R"("amount":"1","unit":"km","source":"x")")),
                   "missingFactor"},
        StatusCase{"Scope3LegacyAmountBeforeSource",
                   calc_request(kScope3, entered(R"("amount":"x","unit":"km")")), "invalid"},
        StatusCase{"OverflowIsInvalid",
                   calc_request(R"({"id":"x","scope":1,"units":["t"],"co2":1e308,"ch4":0,)"
                                R"("n2o":0,"ncv":1e308})",
                                entered(R"("amount":"1e15","unit":"t")")),
                   "invalid"},
        StatusCase{
            "FixedGwpOverflowIsInvalid",
            calc_request(with(kSf6, "23500", "1e300"), entered(R"("amount":"1e15","unit":"t")")),
            "invalid"},
        // The kind is decided in the order fixed GWP, custom, electricity: an SF6 row needs no
        // source, an electricity row with a custom kind no supplier.
        StatusCase{"Sf6WithCustomIsFixedGwp",
                   calc_request(with(kSf6, R"("id":"sf6")", R"("id":"sf6","custom":"direct")"),
                                entered(R"("amount":"2","unit":"kg")")),
                   "included"},
        StatusCase{"CustomBeforeElectricity",
                   calc_request(with(kElectric, R"("id":"electric")",
                                     R"("id":"electric","custom":"energy")"),
                                entered(R"("amount":"2","unit":"kWh","factor":"0.5",)"
                                        R"("source":"x")")),
                   "included"},
        // Validation order: each case breaks two rules; the earlier one decides.
        StatusCase{
            "GwpRuleBeforeCustomKind",
            calc_request(R"({"id":"x","scope":1,"gwp":5,"custom":"bogus"})", kGasRow, "null"),
            "missingFactor"},
        StatusCase{"NcvBeforeDensity",
                   calc_request(with(kCarPetrol, R"(,"ncv":0.04279,"density":0.7475)", ""),
                                entered(R"("amount":"1","unit":"L")")),
                   "missingFactor"},
        StatusCase{"DensityBeforeBiogenic",
                   calc_request(with(kBiomass, R"(,"biogenic":true)", R"(,"density":3)"),
                                entered(R"("amount":"1","unit":"t")")),
                   "missingDensity"},
        StatusCase{"BiogenicBeforeSuppliers",
                   calc_request(with(kBiomass, R"(,"biogenic":true)", ""),
                                entered(R"("amount":"1","unit":"t")"), R"({"suppliers":5})"),
                   "missingFactor"},
        StatusCase{"RangeRuleBeforeAmount",
                   calc_request(kGas, entered(R"("amount":"x","unit":"kWh NCV")"),
                                with(kContext, "\"gasRatio\":0.9", "\"gasRatio\":1.1")),
                   "missingFactor"},
        StatusCase{"AmountBeforeSupplier",
                   calc_request(kElectric, entered(R"("amount":"x","unit":"kWh","supplier":"x")")),
                   "invalid"}),
    [](const auto& info) { return info.param.name; });

// Follows the three custom kinds through their units; each row carries a source, which these kinds
// require.
TEST(Calc, CustomKinds) {
  const Response direct_t(
      calc_request(kProcess, entered(R"("amount":"12.5","unit":"t CO₂e","source":"x")")));
  // The factor is kilograms of CO₂e per entered unit, hence 1000 for an amount already in tonnes,
  // and the value equals the amount.
  EXPECT_EQ(direct_t.text,
            R"({"data":{"factor":1000.0,"status":"included","value":12.5},"ok":true})");
  const Response direct_kg(
      calc_request(kProcess, entered(R"("amount":"500","unit":"kg CO₂e","source":"x")")));
  EXPECT_EQ(direct_kg.number("value"), 0.5);
  const Response refrigerant(calc_request(
      kRefrigerants, entered(R"("amount":"2","unit":"t","factor":"1430","source":"R-134a")")));
  // 2 t is 2000 kg, times 1430 is 2860000 kg, or 2860 t.
  EXPECT_EQ(refrigerant.number("value"), 2860.0);
  const Response heat(calc_request(
      kHeat, entered(R"("amount":"3","unit":"MWh","factor":"0,2","source":"district heating")")));
  // 3 MWh is 3000 kWh, times 0.2 is 600 kg, or 0.6 t.
  EXPECT_TRUE(near_ten_digits(heat.number("value"), 0.6));
  // The factor comes back as entered, per kWh, and is not scaled to the row's MWh.
  EXPECT_EQ(heat.number("factor"), 0.2);
}

// The null context shows that such a row is worked out from its own members alone, without
// suppliers or context numbers.
TEST(Calc, Scope3LegacyRow) {
  const Response response(calc_request(
      kScope3, entered(R"("amount":"12","unit":"km","factor":"0,2","source":"x")"), "null"));
  // 12 × 0.2 / 1000 in doubles is not exactly 0.0024, and the text keeps the full digits.
  // Reordering the multiplication and the division may change the last one and fail this
  // comparison.
  EXPECT_EQ(
      response.text,
      R"({"data":{"factor":0.2,"status":"included","value":0.0024000000000000002},"ok":true})");
  const Response direct(calc_request(
      kScope3, entered(R"("amount":"12","unit":"kg CO₂e","factor":"x","source":"x")")));
  // With a CO₂e unit the amount is already the emission: 12 kg is 0.012 t. The factor "x" is no
  // number, and the row still succeeds because it is not read.
  EXPECT_EQ(direct.number("value"), 0.012);
}

struct ErrorCase {
  std::string name;
  std::string request;
  // The exact message, compared character by character, so rewording one in the calculation means
  // changing it here too.
  std::string error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ErrorTest, FailsWithTheMessage) {
  const Response response(GetParam().request);
  // Does not stop the test, so a request that wrongly succeeds also reports the message comparison
  // below.
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.error(), GetParam().error);
}

// Types are strict: a scope of 1.0 or "1" is refused although both look like 1, and status and
// custom kind are case-sensitive. The supplier list and context numbers are checked in full even
// for gas, which uses no supplier. SuppliersCheckedInOrder puts a negative factor ahead of the
// broken entry [5], so the first entry's message wins. ContextNumbersBeforeRangeRule combines a
// zero ch4Gwp, which alone gives the status missingFactor, with an absent gridCo2, and expects the
// error.
INSTANTIATE_TEST_SUITE_P(
    Calc, ErrorTest,
    ::testing::Values(
        ErrorCase{"StatusCaseSensitive", calc_request(kGas, R"({"status":"Entered"})"),
                  "Invalid status"},
        ErrorCase{"StatusMissing", calc_request(kGas, "{}"), "Invalid status"},
        ErrorCase{"StatusOutputOnly", calc_request(kGas, R"({"status":"included"})"),
                  "Invalid status"},
        ErrorCase{"RowNotObject", calc_request(kGas, R"("entered")"), "Invalid status"},
        ErrorCase{"ScopeMissing", calc_request(R"({"id":"gas"})", kGasRow), "Invalid scope"},
        ErrorCase{"ScopeFour", calc_request(with(kGas, "\"scope\":1", "\"scope\":4"), kGasRow),
                  "Invalid scope"},
        ErrorCase{"ScopeWithFraction",
                  calc_request(with(kGas, "\"scope\":1", "\"scope\":1.0"), kGasRow),
                  "Invalid scope"},
        ErrorCase{"ScopeAsString",
                  calc_request(with(kGas, "\"scope\":1", "\"scope\":\"1\""), kGasRow),
                  "Invalid scope"},
        ErrorCase{"CustomUnknown",
                  calc_request(with(kHeat, "\"energy\"", "\"Energy\""),
                               entered(R"("amount":"1","unit":"kWh")")),
                  "Invalid custom kind"},
        ErrorCase{
            "UnitsMissing",
            calc_request(with(kGas, R"("units":["kWh GCV","kWh NCV","MWh GCV","MWh NCV"],)", ""),
                         kGasRow),
            "Missing units"},
        ErrorCase{"UnitNotString", calc_request(with(kGas, R"("kWh GCV",)", "3,"), kGasRow),
                  "Invalid unit"},
        ErrorCase{
            "SuppliersMissing",
            calc_request(
                kGas, kGasRow,
                R"({"ch4Gwp":28,"n2oGwp":265,"gasRatio":0.9,"oilDensity":0.839,"gridCo2":225})"),
            "Missing suppliers"},
        ErrorCase{"ContextNotObject", calc_request(kGas, kGasRow, "[]"), "Missing suppliers"},
        ErrorCase{"SupplierNotArray",
                  calc_request(kGas, kGasRow,
                               with(kContext, R"(["dei","PPC / ΔΕΗ",274.21])", R"({"k":"dei"})")),
                  "Invalid supplier"},
        ErrorCase{"SupplierKeyNumber", calc_request(kGas, kGasRow, with(kContext, R"("dei")", "7")),
                  "Invalid supplier"},
        ErrorCase{"SupplierFactorNegative",
                  calc_request(kGas, kGasRow, with(kContext, "274.21", "-1")),
                  "Invalid supplier factor"},
        ErrorCase{"SupplierFactorMissing",
                  calc_request(kGas, kGasRow, with(kContext, R"(,274.21)", "")),
                  "Invalid supplier factor"},
        ErrorCase{"GridCo2Missing",
                  calc_request(kGas, kGasRow, with(kContext, R"("gridCo2":225.1139,)", "")),
                  "Invalid factor context"},
        ErrorCase{
            "GwpAsString",
            calc_request(kGas, kGasRow, with(kContext, "\"n2oGwp\":265", "\"n2oGwp\":\"265\"")),
            "Invalid factor context"},
        // The scope is checked before the GWP rule, the GWP rule before the custom kind, the
        // custom kind before the units, and the suppliers before the context numbers.
        ErrorCase{"ScopeBeforeEverything", calc_request("{}", kGasRow, "null"), "Invalid scope"},
        ErrorCase{"CustomBeforeUnits",
                  calc_request(R"({"id":"x","scope":1,"custom":"other"})", kGasRow, "null"),
                  "Invalid custom kind"},
        ErrorCase{"SuppliersBeforeContextNumbers",
                  calc_request(kGas, kGasRow, R"({"suppliers":[[1]]})"), "Invalid supplier"},
        ErrorCase{"StatusBeforeScope", calc_request("{}", R"({"status":"Unknown"})", "null"),
                  "Invalid status"},
        ErrorCase{"UnitsBeforeFactors", calc_request(R"({"id":"oil","scope":1})", kGasRow, "null"),
                  "Missing units"},
        ErrorCase{"SuppliersCheckedInOrder",
                  calc_request(kGas, kGasRow,
                               with(kContext, R"("dei","PPC / ΔΕΗ",274.21)",
                                    R"("dei","PPC / ΔΕΗ",-1],[5)")),
                  "Invalid supplier factor"},
        ErrorCase{"ContextNumbersBeforeRangeRule",
                  calc_request(kGas, kGasRow,
                               with(with(kContext, "\"ch4Gwp\":28", "\"ch4Gwp\":0"),
                                    R"("gridCo2":225.1139,)", "")),
                  "Invalid factor context"}),
    [](const auto& info) { return info.param.name; });

// The list holds the key "a" twice, so the result shows which entry was taken.
TEST(Calc, FirstMatchingSupplierGivesTheFactor) {
  const std::string suppliers =
      R"({"ch4Gwp":28,"n2oGwp":265,"gasRatio":0.9,"oilDensity":0.839,"gridCo2":225,)"
      R"("suppliers":[["a","A",100],["a","A second",200],["custom","Listed",300]]})";
  const Response first(calc_request(
      kElectric, entered(R"("amount":"1000","unit":"kWh","supplier":"a")"), suppliers));
  // 1 MWh × 100 kg is 0.1 t; the second entry would give 0.2.
  EXPECT_EQ(first.number("co2"), 0.1);
  // A listed key "custom" is a supplier like any other: the row's own factor is not read.
  const Response listed(calc_request(kElectric,
                                     entered(R"("amount":"1000","unit":"kWh","supplier":"custom",)"
                                             R"("factor":"250","source":"x")"),
                                     suppliers));
  // 1 MWh × 300 kg is 0.3 t, where the row's own 250 would give 0.25.
  EXPECT_EQ(listed.number("co2"), 0.3);
}

TEST(Calc, DataProblemsComeBeforeContextErrors) {
  // A missing factor is found before the supplier list is looked at.
  const Response response(calc_request(with(kGas, R"("co2":55.78,)", ""), kGasRow, "null"));
  // A null context would be an error for a complete definition, so success here depends on the
  // factor check coming first.
  EXPECT_TRUE(response.ok());
  EXPECT_EQ(response.status(), "missingFactor");
}

}  // namespace
}  // namespace tallyfern::testing

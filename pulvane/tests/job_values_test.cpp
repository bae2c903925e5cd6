#include "pulvane/groove_catalogue.hpp"
#include "pulvane/job_fields.hpp"
#include "pulvane/pulley_parameters.hpp"
#include "support/error.hpp"

#include <gtest/gtest.h>

using namespace pulvane;
using support::Error;
using support::ErrorKind;

TEST(GrooveCatalogue, RowsAreTheListedSingles) {
    const struct {
        std::string_view name;
        GrooveProfile row;
    } rows[] = {
        {"HTD-3M", {3, 1.28f, 0.381f, 0.91f, 0.29f}}, {"HTD-5M", {5, 2.16f, 0.572f, 1.56f, 0.48f}},
        {"HTD-8M", {8, 3.54f, 0.686f, 2.57f, 0.78f}}, {"HTD-14M", {14, 6.3f, 1.895f, 4.63f, 1.36f}},
        {"HTD-20M", {20, 8.6f, 2.16f, 6.84f, 1.95f}},
    };
    for (int i = 0; i < 5; ++i) {
        const GrooveProfile p = lookUpGroove(i);
        const GrooveProfile& want = rows[i].row;
        EXPECT_EQ(grooveNames[i], rows[i].name);
        EXPECT_EQ(findGrooveIndex(rows[i].name), i);
        EXPECT_EQ(p.pitch, want.pitch) << i;
        EXPECT_EQ(p.grooveDepth, want.grooveDepth) << i;
        EXPECT_EQ(p.pitchLineOffset, want.pitchLineOffset) << i;
        EXPECT_EQ(p.grooveArcRadius, want.grooveArcRadius) << i;
        EXPECT_EQ(p.tipFilletRadius, want.tipFilletRadius) << i;
    }
    EXPECT_EQ(lookUpGroove(5).grooveArcRadius, 0.0f);
    EXPECT_EQ(lookUpGroove(5).pitch, 0.0f);
    EXPECT_EQ(findGrooveIndex("HTD-5m"), -1);
    for (int outside : {-1, 6}) {
        try {
            lookUpGroove(outside);
            ADD_FAILURE() << outside;
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), ErrorKind::SubscriptOutOfRange);
        }
    }
}

TEST(JobFields, DisplaysAtLoadAndAfterEdits) {
    JobFields fields = loadJobFields();
    EXPECT_EQ(fields.grooveIndex, 1);
    EXPECT_EQ(fields.outsideDiameter, "23.874");
    EXPECT_EQ(fields.grooveArcDiameter, "3.12");

    fields.grooveIndex = 4;
    refreshOutsideDiameter(fields);
    refreshGrooveArcDiameter(fields);
    EXPECT_EQ(fields.outsideDiameter, "95.496");
    EXPECT_EQ(fields.grooveArcDiameter, "13.68");

    const char* arcDiameters[] = {"1.82", "3.12", "5.14", "9.26", "13.68"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(formatGrooveArcDiameter(i), arcDiameters[i]);
    }
    // The display takes the typed number as it is; the path rounds it to 16 teeth.
    EXPECT_EQ(formatOutsideDiameter("15.5", 1), "24.67");
    EXPECT_EQ(readToothCount("15.5"), 16);
    EXPECT_EQ(readToothCount("14.5"), 14);
}

TEST(JobFields, FailedRefreshKeepsTheDisplaySilently) {
    JobFields fields = loadJobFields();
    fields.toothCount = "abc";
    refreshOutsideDiameter(fields);
    EXPECT_EQ(fields.outsideDiameter, "23.874");
    fields.toothCount = "1e308";
    refreshOutsideDiameter(fields);
    EXPECT_EQ(fields.outsideDiameter, "23.874");
    fields.toothCount = "15";
    fields.grooveIndex = -1;
    refreshOutsideDiameter(fields);
    refreshGrooveArcDiameter(fields);
    EXPECT_EQ(fields.outsideDiameter, "23.874");
    EXPECT_EQ(fields.grooveArcDiameter, "3.12");
}

TEST(JobFields, StrictConversionsOfTheDerivedValues) {
    JobFields fields = loadJobFields();
    EXPECT_EQ(readToolRadius(fields), 1.5f);
    EXPECT_EQ(readRoughingOffset(fields, 1.5f), 1.75f);
    EXPECT_EQ(readBoreRadius(fields), 3.175f);
    EXPECT_THROW(readToothCount("32768"), Error);
    EXPECT_THROW(readToothCount(""), Error);
    fields.cutterDiameter = "3mm";
    EXPECT_THROW(readToolRadius(fields), Error);
    fields.boreDiameter = "1e300"; // beyond single precision
    EXPECT_THROW(readBoreRadius(fields), Error);
}

TEST(PulleyParameters, CopiedFromTheFields) {
    JobFields fields = loadJobFields();
    fields.finishing = true;
    const PulleyParameters p = readPulleyParameters(fields);
    EXPECT_EQ(p.feedRate, 200);
    EXPECT_EQ(p.zFeedRate, 3); // "3.0"
    EXPECT_EQ(p.layerDepth, 0.2f);
    EXPECT_EQ(p.safeHeight, 20.0f);
    EXPECT_EQ(p.plungeHeight, 1.0f);
    EXPECT_EQ(p.boreRadius, 3.175f);
    EXPECT_EQ(p.toolRadius, 1.5f);
    EXPECT_EQ(p.toothWidth, 12.0f);
    EXPECT_TRUE(p.finishing);

    fields.zFeedRate = "2.5"; // halves go to the even neighbour
    EXPECT_EQ(readPulleyParameters(fields).zFeedRate, 2);
    for (auto field : {&JobFields::feedRate, &JobFields::layerDepth, &JobFields::toothWidth}) {
        JobFields bad = loadJobFields();
        bad.*field = "12,5";
        EXPECT_THROW(readPulleyParameters(bad), Error);
    }
    fields.feedRate = "40000";
    EXPECT_THROW(readPulleyParameters(fields), Error);
}

// Values a controller would run but no machine should: refused where the window converts them,
// with the window's message for bad parameters.
TEST(PulleyParameters, ValuesThatMakeAnInvalidProgramAreRefused) {
    const struct {
        std::string JobFields::*field;
        const char* text;
    } refused[] = {
        {&JobFields::feedRate, "0"},       {&JobFields::feedRate, "-5"},
        {&JobFields::feedRate, "0.4"}, // rounds to a feed of 0
        {&JobFields::zFeedRate, "0"},      {&JobFields::zFeedRate, "-3"},
        {&JobFields::toothWidth, "0"},     {&JobFields::toothWidth, "-12"},
        {&JobFields::cutterDiameter, "0"}, {&JobFields::cutterDiameter, "-1"},
    };
    for (const auto& c : refused) {
        JobFields fields = loadJobFields();
        fields.*c.field = c.text;
        EXPECT_THROW(readPulleyParameters(fields), Error) << c.text;
    }
    // The smallest values that still cut are kept as typed.
    JobFields fields = loadJobFields();
    fields.feedRate = "1";
    fields.zFeedRate = "0.6";
    fields.toothWidth = "0.01";
    fields.cutterDiameter = "0.01";
    const PulleyParameters p = readPulleyParameters(fields);
    EXPECT_EQ(p.feedRate, 1);
    EXPECT_EQ(p.zFeedRate, 1);
    EXPECT_EQ(p.toothWidth, 0.01f);
    EXPECT_EQ(p.toolRadius, 0.005f);
}

TEST(JobFields, ACutterWithoutDiameterIsAnInputError) {
    for (const char* text : {"0", "-0", "-3"}) {
        JobFields fields = loadJobFields();
        fields.cutterDiameter = text;
        EXPECT_THROW(readToolRadius(fields), Error) << text;
    }
}

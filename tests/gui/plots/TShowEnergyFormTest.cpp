/*
 * Builds energy forms from made-up columns, redraws them and checks the share labels as text and
 * the chart as single pixels. Most pixel positions come from the form's own layout after Redraw,
 * which maps a time and an energy to the image; fixed pixels serve where no layout is drawable.
 * The last two tests stand apart: one runs the flood fill on a small bare image, the other opens a
 * form from files on disk. Messages arrive in a RecordingUi that is passed to nothing, so it is
 * created before the forms.
 */
#include "plots/TShowEnergyForm.h"
#include "plots/EnergyPainter.h"

#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

QColor PixelAt(const QImage& image, EnergyChart::Seed seed) { return QColor(image.pixel(seed.x, seed.y)); }

// Ten steps of 0.1 s with constant kinetic, damping and strain energies and an input energy of 8.
EnergyChart::Columns Constant(float kinetic, float damping, float strain, int groups = 0)
{
    // The column order is time, a column left at zero, input, kinetic, damping, strain, then one
    // column per group from index 6. The times run from 0.1 to 1.0, so the time 0.5 probed by the
    // tests lies inside the curves.
    EnergyChart::Columns c;
    for (int i = 0; i < 10; ++i) {
        c[0].push_back(0.1F * static_cast<float>(i + 1));
        c[1].push_back(0.0F);
        c[2].push_back(8.0F);
        c[3].push_back(kinetic);
        c[4].push_back(damping);
        c[5].push_back(strain);
        for (int g = 0; g < groups; ++g) c[6 + g].push_back(1.0F);
    }
    return c;
}

// The parts add up to 4, which gives shares of 1/4, 1/4 and 2/4 and leaves the input energy of 8
// well above the stack.
EnergyChart::Columns OneOneTwo(int groups = 0) { return Constant(1.0F, 1.0F, 2.0F, groups); }

TEST(TShowEnergyForm, SharesOfOneOneTwoAndEachBandInItsColour)
{
    RecordingUi ui;
    auto form = std::make_unique<TShowEnergyForm>(nullptr, 10, OneOneTwo());
    form->Redraw();
    EXPECT_EQ(form->Kinematic_Panel->text(), QString("25.0%"));
    EXPECT_EQ(form->Damping_Panel->text(), QString("25.0%"));
    EXPECT_EQ(form->Strain_Panel->text(), QString("50.0%"));

    const EnergyChart::Layout& l = form->LastLayout();
    ASSERT_TRUE(l.drawable);
    const QImage& image = form->Image();
    // The middle of each band: strain 0 .. 2, damping 2 .. 3, kinetic 3 .. 4.
    EXPECT_EQ(QColor(image.pixel(l.X(0.5F), l.Y(1.0F))), EnergyPainter::kStrain);
    // With this stack the damping seed would fall at 3 / 2 = 1.5, inside the strain band, and the
    // kinetic seed at 4 / 2 = 2, on a band's edge, so these two are probed at their middles.
    EXPECT_EQ(QColor(image.pixel(l.X(0.5F), l.Y(2.5F))), EnergyPainter::kDamping);
    EXPECT_EQ(QColor(image.pixel(l.X(0.5F), l.Y(3.5F))), EnergyPainter::kKinetic);
    // The strain fill seed lies half way up its band.
    EXPECT_EQ(PixelAt(image, EnergyChart::StrainSeed(form->EnergyColumns, l)), EnergyPainter::kStrain);
    // Above the stack the background stays.
    EXPECT_EQ(QColor(image.pixel(l.X(0.5F), l.Y(6.0F))), EnergyPainter::kBackground);

    // Ticking a box repaints the bands and the shares unchanged and adds the input curve.
    const QColor inputAt = QColor(image.pixel(l.X(0.5F), l.Y(8.0F)));
    // The input colour must be absent before the click, or finding it afterwards would prove
    // nothing about the check box.
    EXPECT_NE(inputAt, EnergyPainter::kInput);
    QTest::mouseClick(form->InputEnergy_CheckBox, Qt::LeftButton);
    EXPECT_EQ(form->Strain_Panel->text(), QString("50.0%"));
    EXPECT_EQ(PixelAt(form->Image(), EnergyChart::StrainSeed(form->EnergyColumns, l)), EnergyPainter::kStrain);
    bool redFound = false;
    // The curve's pixels may miss the rounded position of (0.5, 8), so 9 by 5 pixels around it are
    // searched and one hit is enough.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            redFound = redFound || QColor(form->Image().pixel(l.X(0.5F) + dx, l.Y(8.0F) + dy)) == EnergyPainter::kInput;
    EXPECT_TRUE(redFound);
}

// Kinetic 4, damping 2 and strain 1: each fill seed (half way up its band's top curve) stays in its
// own band once the later bands are drawn.
TEST(TShowEnergyForm, EachBandHasItsColourAtItsFillSeed)
{
    RecordingUi ui;
    // The bands stack as strain 0 .. 1, damping 1 .. 3 and kinetic 3 .. 7, so the seeds at 0.5,
    // 1.5 and 3.5 each fall in their own band. The shares are 4/7, 2/7 and 1/7.
    TShowEnergyForm form(nullptr, 10, Constant(4.0F, 2.0F, 1.0F));
    form.Redraw();
    const EnergyChart::Layout& l = form.LastLayout();
    ASSERT_TRUE(l.drawable);
    EXPECT_EQ(PixelAt(form.Image(), EnergyChart::KineticSeed(form.EnergyColumns, l)), EnergyPainter::kKinetic);
    EXPECT_EQ(PixelAt(form.Image(), EnergyChart::DampingSeed(form.EnergyColumns, l)), EnergyPainter::kDamping);
    EXPECT_EQ(PixelAt(form.Image(), EnergyChart::StrainSeed(form.EnergyColumns, l)), EnergyPainter::kStrain);
    EXPECT_EQ(form.Kinematic_Panel->text(), QString("57.1%"));
    EXPECT_EQ(form.Damping_Panel->text(), QString("28.6%"));
    EXPECT_EQ(form.Strain_Panel->text(), QString("14.3%"));
}

TEST(TShowEnergyForm, NoStepsNoTimeOrNoEnergyDrawTheAxesOnly)
{
    RecordingUi ui;
    EnergyChart::Columns zeroTime = OneOneTwo();
    for (float& t : zeroTime[0]) t = 0.0F;
    EnergyChart::Columns noEnergy = OneOneTwo();
    // Columns 2 to 5 hold the input and the three parts; the times stay valid, so energy alone is
    // missing.
    for (int c = 2; c <= 5; ++c)
        for (float& v : noEnergy[c]) v = 0.0F;
    // The first case has full columns but a step count of zero; the last claims ten steps but
    // brings empty columns, so the count alone must not be relied on.
    const std::vector<std::pair<std::uint32_t, EnergyChart::Columns>> cases = {
        {0, OneOneTwo()}, {10, zeroTime}, {10, noEnergy}, {10, {}}};
    for (const auto& [steps, columns] : cases) {
        TShowEnergyForm form(nullptr, steps, columns);
        form.Redraw();
        EXPECT_FALSE(form.LastLayout().drawable);
        const QImage& image = form.Image();
        // The time axis is drawn, the plot area stays black.
        EXPECT_EQ(QColor(image.pixel(250, 450)), EnergyPainter::kForeground);
        EXPECT_EQ(QColor(image.pixel(250, 300)), EnergyPainter::kBackground);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(TShowEnergyForm, WithoutGroupColumnsNoGroupCurveIsDrawn)
{
    RecordingUi ui;
    TShowEnergyForm plain(nullptr, 10, OneOneTwo());
    plain.Redraw();
    // This copy keeps the old pixels when the form repaints, since QImage shares its data only
    // until one side is written.
    const QImage before = plain.Image();
    plain.Group_CheckBox->setChecked(true);
    // setChecked does not emit clicked(), so the handler is called directly.
    plain.Group_CheckBoxClick();
    EXPECT_EQ(plain.Image(), before);

    // With one group of energy 1 its curve runs at height 1, not along the axis.
    TShowEnergyForm grouped(nullptr, 10, OneOneTwo(1));
    grouped.Group_CheckBox->setChecked(true);
    grouped.Redraw();
    const EnergyChart::Layout& l = grouped.LastLayout();
    const QColor groupColour = EnergyPainter::FromBgr(EnergyChart::GroupColour(6, 7));
    bool found = false;
    // Height 1 is the middle of the strain band, so the group's curve has to be drawn over the
    // fill. One pixel up or down keeps the search off the axis at height 0.
    for (int dx = -6; dx <= 6 && !found; ++dx)
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = QColor(grouped.Image().pixel(l.X(0.5F) + dx, l.Y(1.0F) + dy)) == groupColour;
    EXPECT_TRUE(found);
}

TEST(TShowEnergyForm, FloodFillReplacesOnlyTheConnectedSurface)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < 10; ++y) image.setPixel(5, y, QColor(Qt::white).rgb());
    // A diagonal gap does not let a 4-connected fill through.
    image.setPixel(5, 4, QColor(Qt::black).rgb());
    // The gap pixels (5, 4) and (5, 5) are now walled off from the left by (4, 4) and (4, 5) and
    // open to the right through (6, 4). The left side touches them at corners only, as (4, 3) does
    // (5, 4), so an 8-connected fill would leak through.
    image.setPixel(4, 4, QColor(Qt::white).rgb());
    image.setPixel(6, 5, QColor(Qt::white).rgb());
    image.setPixel(5, 5, QColor(Qt::black).rgb());
    image.setPixel(4, 5, QColor(Qt::white).rgb());
    EnergyPainter::FloodFillSurface(image, 1, 1, Qt::black, Qt::yellow);
    EXPECT_EQ(QColor(image.pixel(0, 9)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(9, 0)), QColor(Qt::black));
    // A seed of another colour or outside the image changes nothing.
    const QImage kept = image;
    // Pixel (5, 0) belongs to the white wall and does not match the black surface colour asked
    // for.
    EnergyPainter::FloodFillSurface(image, 5, 0, Qt::black, Qt::red);
    EnergyPainter::FloodFillSurface(image, -1, 20, Qt::black, Qt::red);
    EXPECT_EQ(image, kept);
}

TEST(TShowEnergyForm, OpeningReportsAMissingFileAndReadsTheEnergyTable)
{
    RecordingUi ui;
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/Frame";
    EXPECT_EQ(ShowEnergyDistribution(base), nullptr);
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], base + ".BRINEL  does not exist!");

    const std::int32_t counts[4] = {0, 0, 2, 0};
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next call opens it. With this file present the call gets as far as the energy table.
    std::ofstream(base + ".BRINEL", std::ios::binary).write(reinterpret_cast<const char*>(counts), sizeof counts);
    EXPECT_EQ(ShowEnergyDistribution(base), nullptr);
    EXPECT_EQ(ui.messages.back(), base + ".ENERGY  does not exist!");

    std::ofstream(base + ".Energy", std::ios::binary) << "  KORVAL  Energy Distribution File\n\n"
                                                         "  Analysis  Unbalanced  Input  Kinetic  Damping  Strain\n"
                                                         "  Time/Step Energy_Ratio Energy Energy Energy Energy\n"
                                                         "  0.5  0.0%  4.0  1.0  1.0  2.0\n"
                                                         "  1.0  0.0%  4.0  1.0  1.0  2.0\n";
    TShowEnergyForm* form = ShowEnergyDistribution(base);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->StepCount, 2U);
    // The test calls no Redraw here: the shares, 1/4 and 2/4, are already set when the form is
    // returned.
    EXPECT_EQ(form->Kinematic_Panel->text(), QString("25.0%"));
    EXPECT_EQ(form->Strain_Panel->text(), QString("50.0%"));
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
    // The attribute frees the form when it is closed; this one never is, so the test deletes it.
    delete form;
}

}  // namespace

/*
 * Checks which message and button text belongs to each error. BuiltIn chooses by error and
 * language and needs no charts, WithVersion fills the version into a text, and For lets chart
 * texts win over the built-in ones before the required version is filled in. The first two tests
 * therefore run on their own, while the last one needs the chart session.
 */
#include <gtest/gtest.h>

#include "data/ChartSession.h"
#include "ui/framework/KVRTErrors.h"

namespace {

using Engine::SystemLanguage;

TEST(KVRTErrorsTest, BuiltInTextsByLanguage) {
  struct Case {
    SplashError error;
    SystemLanguage language;
    const char* message;
    const char* button;
  };
  // Not every pair has a translation: the Italian row expects the English message and button. An
  // error with nothing to say, such as NONE or the undeclared value 77, gives two empty strings,
  // and some errors have a message without a button.
  const Case cases[] = {
      {SplashError::SLOW_INTERNET, SystemLanguage::English,
       "There seems to be a problem with your device's connection to the internet. This may cause unexpected issues "
       "while playing Tarrowind - Brightmoss!",
       "Retry"},
      {SplashError::NO_INTERNET, SystemLanguage::Italian, "Please connect your device to the internet to continue.", "Retry"},
      {SplashError::NO_INTERNET, SystemLanguage::French, "Veuillez connecter votre appareil à Internet pour continuer.", "Réessayer"},
      {SplashError::WRONG_VERSION, SystemLanguage::German,
       "Tarrowind - Brightmoss! ist veraltet. Bitte aktualisiere auf die neueste Version.", "Update"},
      {SplashError::TIMEOUT, SystemLanguage::Russian,
       "Вас не было слишком долго, и вы вышли из игры! Нажмите OK, чтобы играть снова.", "Ok"},
      {SplashError::UNSUPPORTED_DEVICE, SystemLanguage::Spanish,
       "Lamentablemente, tu dispositivo es demasiado antiguo y Tarrowind - Brightmoss! no es compatible con él.", ""},
      {SplashError::RELOADALLCHARTS, SystemLanguage::English, "KV Brightmoss has been updated. Please log in again.", ""},
      {SplashError::FORCE_RESET, SystemLanguage::English, "", ""},
      {SplashError::NONE, SystemLanguage::Portuguese, "", ""},
      {static_cast<SplashError>(77), SystemLanguage::English, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.error));
    const ResetTexts texts = KVRTErrors::BuiltIn(c.error, c.language);
    EXPECT_EQ(texts.message, c.message);
    EXPECT_EQ(texts.button, c.button);
  }
  // The developer notice is never translated.
  EXPECT_EQ(KVRTErrors::BuiltIn(SplashError::WRONG_ENGINE_VERSION, SystemLanguage::French).message,
            KVRTErrors::BuiltIn(SplashError::WRONG_ENGINE_VERSION, SystemLanguage::English).message);
}

TEST(KVRTErrorsTest, VersionReplacesOnlyThePlaceholder) {
  EXPECT_EQ(KVRTErrors::WithVersion("Update to {0}", "2.3"), "Update to 2.3");
  // Both "{0}" are filled, while "{1}" and the lone brace come through untouched.
  EXPECT_EQ(KVRTErrors::WithVersion("{0}/{0} {1} {", "2.3"), "2.3/2.3 {1} {");
  EXPECT_EQ(KVRTErrors::WithVersion("{0", "2.3"), "{0");
  // Only the text is searched for the placeholder, so a version that looks like one changes
  // nothing here.
  EXPECT_EQ(KVRTErrors::WithVersion("x", "{0}"), "x");
}

class KVRTErrorsChartTest : public charttest::ChartSession {};

// The sample system chart has "Update to {0}" for the out-of-date message, "-1" for Retry and an
// empty text for Ok; the global setting "17379" is "1.0".
TEST_F(KVRTErrorsChartTest, ChartTextsWinUnlessEmptyOrMinusOne) {
  const ResetTexts version = KVRTErrors::For(SplashError::WRONG_VERSION, SystemLanguage::English);
  // The chart's "Update to {0}" is filled with the value that RequiredVersion reads from the
  // global setting.
  EXPECT_EQ(version.message, "Update to 1.0");
  EXPECT_EQ(version.button, "Update");
  // The chart's "-1" for Retry counts as no text, so the built-in Spanish button shows.
  EXPECT_EQ(KVRTErrors::For(SplashError::NO_INTERNET, SystemLanguage::Spanish).button, "Reintentar");
  // The chart's empty text for Ok gives way to the built-in one in the same manner.
  EXPECT_EQ(KVRTErrors::For(SplashError::TIMEOUT, SystemLanguage::English).button, "Ok");
  EXPECT_EQ(KVRTErrors::RequiredVersion(), "1.0");
}

}  // namespace

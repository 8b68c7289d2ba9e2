/*
 * Turns a startup or connection error into the message and button label shown to the player, in
 * six languages. Two constant tables are indexed by the error's numeric value: one names the chart
 * text and the button, the other holds built-in messages by language. The built-in path reads only
 * these constants, so it works before any chart is loaded. The other path tries the localisation
 * chart first, falls back to the built-in text entry by entry, and puts the required version into
 * the out-of-date message. No state is kept between calls.
 */
#include "ui/framework/KVRTErrors.h"

#include <array>
#include <cstddef>

#include "core/CoreGlobalSettingsManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/SystemLocalizationChartData.h"

namespace {

using Engine::SystemLanguage;

// Sizes both per-error tables and bounds the row lookup, so a new error needs this raised and a
// row added to each table. Surplus rows fail to compile, but missing ones are silently
// zero-filled, giving null texts and no button.
constexpr size_t kErrors = 20;
// The values are column indexes into the message and button tables, so their order must match the
// order of the texts in each row. kLanguages stays last because its value, 6, is the column count.
enum Lang : size_t { kEnglish, kFrench, kGerman, kPortuguese, kRussian, kSpanish, kLanguages };
// The values index kButtons, so both must keep the same order. kNoButton has to stay 0, as a
// zero-filled error row then means no button.
enum Button : size_t { kNoButton, kOk, kRetry, kUpdate };

// Holds the language-independent part of an error. The built-in message sits in kMessages at the
// same row number, so the two tables must be reordered together.
struct ErrorRow {
  const char* messageDef;  // nullptr: no chart text
  // Picks a row of kButtons, so errors sharing a button also share its chart id and its
  // translations.
  Button button;
};

// By error value.
constexpr std::array<ErrorRow, kErrors> kRows = {{
    {nullptr, kNoButton},  // NONE
    {"32942", kRetry},     // NO_INTERNET
    {"32927", kUpdate},    // WRONG_VERSION
    {"32932", kRetry},     // OUT_OF_SPACE
    {"32933", kRetry},     // NO_CHARTS
    {"32925", kRetry},     // UPDATING
    {nullptr, kOk},        // WRONG_ENGINE_VERSION: developer notice, never localised
    {"32929", kRetry},     // UNENCRYPTED_CHART
    {"32941", kRetry},     // CHART_ERROR
    {"32940", kOk},        // TIMEOUT
    {"32936", kOk},        // SUSPENDED
    {"32939", kOk},        // SUSPENDED_PERMANENT
    {"32928", kOk},        // BUNDLE_INCOMPATIBLE
    {"33127", kNoButton},  // RELOADALLCHARTS
    {"33636", kNoButton},  // UNSUPPORTED_DEVICE
    {"45806", kRetry},     // SLOW_INTERNET
    {nullptr, kNoButton},  // FORCE_RESET
    {"32963", kOk},        // TOKEN_EXPIRED
    {"32931", kOk},        // LOST_SERVER_CONNECTION
    {"71849", kOk},        // SERVER_MAINTENANCE
}};

// Fills all six columns of its row, so the text is the same whatever the language. Its error row
// has no chart id, which keeps the chart from replacing it.
constexpr const char* kEngineNotice =
    "This build was made for another engine version. Rebuild the client with the supported engine version.";

// Messages by error value, one column per language; nullptr where the error shows nothing.
constexpr std::array<std::array<const char*, kLanguages>, kErrors> kMessages = {{
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Please connect your device to the internet to continue.",
     "Veuillez connecter votre appareil à Internet pour continuer.",
     "Bitte verbinde dein Gerät mit dem Internet, um fortzufahren.",
     "Conecte o seu dispositivo à internet para continuar.",
     "Подключите устройство к интернету, чтобы продолжить.",
     "Conecta tu dispositivo a internet para continuar."},
    {"Tarrowind - Brightmoss! is out of date. Please update to latest version.",
     "Tarrowind - Brightmoss! n'est pas à jour. Veuillez installer la dernière version.",
     "Tarrowind - Brightmoss! ist veraltet. Bitte aktualisiere auf die neueste Version.",
     "Tarrowind - Brightmoss! está desatualizado. Atualize para a versão mais recente.",
     "Tarrowind - Brightmoss! устарела. Обновите игру до последней версии.",
     "Tarrowind - Brightmoss! no está actualizado. Actualiza a la última versión."},
    {"Your device is out of space. Please clear some space and try again.",
     "Votre appareil n'a plus d'espace libre. Libérez de l'espace et réessayez.",
     "Auf deinem Gerät ist kein Speicherplatz mehr frei. Bitte schaffe Platz und versuche es erneut.",
     "O seu dispositivo está sem espaço. Libere espaço e tente novamente.",
     "На устройстве закончилось место. Освободите место и попробуйте снова.",
     "Tu dispositivo no tiene espacio libre. Libera espacio e inténtalo de nuevo."},
    {"Cannot connect to the KV Brightmoss servers. Please try again.",
     "Impossible de se connecter aux serveurs de KV Brightmoss. Veuillez réessayer.",
     "Keine Verbindung zu den Servern von KV Brightmoss. Bitte versuche es erneut.",
     "Não foi possível conectar aos servidores de KV Brightmoss. Tente novamente.",
     "Не удаётся подключиться к серверам KV Brightmoss. Попробуйте снова.",
     "No se puede conectar con los servidores de KV Brightmoss. Inténtalo de nuevo."},
    {"We are hard at work updating the world of Velmora.",
     "Nous travaillons dur pour mettre à jour le monde de Velmora.",
     "Wir arbeiten fleißig daran, die Welt von Velmora zu aktualisieren.",
     "Estamos trabalhando duro para atualizar o mundo de Velmora.",
     "Мы усердно обновляем мир Velmora.",
     "Estamos trabajando duro para actualizar el mundo de Velmora."},
    {kEngineNotice, kEngineNotice, kEngineNotice, kEngineNotice, kEngineNotice, kEngineNotice},
    {"Invalid data. Please restart Tarrowind - Brightmoss!",
     "Données non valides. Veuillez redémarrer Tarrowind - Brightmoss!",
     "Ungültige Daten. Bitte starte Tarrowind - Brightmoss! neu.",
     "Dados inválidos. Reinicie Tarrowind - Brightmoss!",
     "Неверные данные. Перезапустите Tarrowind - Brightmoss!",
     "Datos no válidos. Reinicia Tarrowind - Brightmoss!"},
    {"There was an error updating data.",
     "Une erreur s'est produite lors de la mise à jour des données.",
     "Beim Aktualisieren der Daten ist ein Fehler aufgetreten.",
     "Ocorreu um erro ao atualizar os dados.",
     "При обновлении данных произошла ошибка.",
     "Se produjo un error al actualizar los datos."},
    {"You were gone for too long and got logged out! Press OK to play again.",
     "Tu es resté absent trop longtemps et tu as été déconnecté ! Appuie sur OK pour rejouer.",
     "Du warst zu lange weg und wurdest abgemeldet! Drücke OK, um wieder zu spielen.",
     "Você ficou ausente por muito tempo e foi desconectado! Pressione OK para jogar novamente.",
     "Вас не было слишком долго, и вы вышли из игры! Нажмите OK, чтобы играть снова.",
     "¡Estuviste ausente demasiado tiempo y se cerró tu sesión! Pulsa OK para volver a jugar."},
    {"This account is currently suspended and may not be used to log into KV Brightmoss at this time.",
     "Ce compte est actuellement suspendu et ne peut pas être utilisé pour se connecter à KV Brightmoss pour le moment.",
     "Dieses Konto ist derzeit gesperrt und kann im Moment nicht zur Anmeldung bei KV Brightmoss verwendet werden.",
     "Esta conta está suspensa e não pode ser usada para entrar em KV Brightmoss no momento.",
     "Эта учётная запись временно заблокирована, и сейчас с ней нельзя войти в KV Brightmoss.",
     "Esta cuenta está suspendida y no se puede usar para entrar en KV Brightmoss por ahora."},
    {"This account has been permanently banned from KV - Brightmoss! and cannot login.",
     "Ce compte a été définitivement banni de KV - Brightmoss! et ne peut pas se connecter.",
     "Dieses Konto wurde dauerhaft von KV - Brightmoss! ausgeschlossen und kann sich nicht anmelden.",
     "Esta conta foi banida permanentemente de KV - Brightmoss! e não pode entrar.",
     "Эта учётная запись навсегда заблокирована в KV - Brightmoss! и не может войти.",
     "Esta cuenta ha sido expulsada permanentemente de KV - Brightmoss! y no puede iniciar sesión."},
    {"There was a critical error updating Tarrowind - Brightmoss!",
     "Une erreur critique s'est produite lors de la mise à jour de Tarrowind - Brightmoss!",
     "Beim Aktualisieren von Tarrowind - Brightmoss! ist ein schwerer Fehler aufgetreten.",
     "Ocorreu um erro crítico ao atualizar Tarrowind - Brightmoss!",
     "При обновлении Tarrowind - Brightmoss! произошла критическая ошибка.",
     "Se produjo un error crítico al actualizar Tarrowind - Brightmoss!"},
    {"KV Brightmoss has been updated. Please log in again.",
     "KV Brightmoss a été mis à jour. Veuillez vous reconnecter.",
     "KV Brightmoss wurde aktualisiert. Bitte melde dich erneut an.",
     "KV Brightmoss foi atualizado. Entre novamente.",
     "KV Brightmoss обновлена. Войдите снова.",
     "KV Brightmoss se ha actualizado. Vuelve a iniciar sesión."},
    {"Unfortunately, your device is too old and is not supported by Tarrowind - Brightmoss!",
     "Malheureusement, votre appareil est trop ancien et n'est pas pris en charge par Tarrowind - Brightmoss!",
     "Leider ist dein Gerät zu alt und wird von Tarrowind - Brightmoss! nicht unterstützt.",
     "Infelizmente, o seu dispositivo é muito antigo e não é compatível com Tarrowind - Brightmoss!",
     "К сожалению, ваше устройство слишком старое и не поддерживается Tarrowind - Brightmoss!",
     "Lamentablemente, tu dispositivo es demasiado antiguo y Tarrowind - Brightmoss! no es compatible con él."},
    {"There seems to be a problem with your device's connection to the internet. This may cause unexpected issues "
     "while playing Tarrowind - Brightmoss!",
     "La connexion de votre appareil à Internet semble rencontrer un problème. Cela peut causer des problèmes "
     "inattendus en jouant à Tarrowind - Brightmoss!",
     "Es scheint ein Problem mit der Internetverbindung deines Geräts zu geben. Das kann beim Spielen von "
     "Tarrowind - Brightmoss! unerwartete Probleme verursachen.",
     "Parece haver um problema na conexão do seu dispositivo com a internet. Isso pode causar problemas "
     "inesperados ao jogar Tarrowind - Brightmoss!",
     "Похоже, с подключением устройства к интернету что-то не так. Это может вызвать неожиданные проблемы "
     "во время игры в Tarrowind - Brightmoss!",
     "Parece que hay un problema con la conexión de tu dispositivo a internet. Esto puede causar problemas "
     "inesperados al jugar a Tarrowind - Brightmoss!"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Tarrowind - Brightmoss! has timed out. Returning to the login screen.",
     "Le délai de Tarrowind - Brightmoss! a expiré. Retour à l'écran de connexion.",
     "Bei Tarrowind - Brightmoss! ist eine Zeitüberschreitung aufgetreten. Zurück zum Anmeldebildschirm.",
     "O tempo de Tarrowind - Brightmoss! esgotou. Voltando à tela de login.",
     "Время ожидания Tarrowind - Brightmoss! истекло. Возврат к экрану входа.",
     "Se agotó el tiempo de espera de Tarrowind - Brightmoss!. Volviendo a la pantalla de inicio de sesión."},
    {"Your connection to the server has been lost! Press OK to play again.",
     "La connexion au serveur a été perdue ! Appuie sur OK pour rejouer.",
     "Die Verbindung zum Server wurde unterbrochen! Drücke OK, um wieder zu spielen.",
     "A conexão com o servidor foi perdida! Pressione OK para jogar novamente.",
     "Соединение с сервером потеряно! Нажмите OK, чтобы играть снова.",
     "¡Se perdió la conexión con el servidor! Pulsa OK para volver a jugar."},
    {"Tarrowind is being updated with improvements! Try again in 60 seconds.",
     "Tarrowind reçoit une mise à jour avec des améliorations ! Réessaie dans 60 secondes.",
     "Tarrowind wird gerade mit Verbesserungen aktualisiert! Versuche es in 60 Sekunden erneut.",
     "Tarrowind está sendo atualizado com melhorias! Tente novamente em 60 segundos.",
     "Tarrowind обновляется и становится лучше! Попробуйте снова через 60 секунд.",
     "¡Tarrowind se está actualizando con mejoras! Vuelve a intentarlo en 60 segundos."},
}};

// Pairs a button's chart id with its built-in labels. Both are null for the no-button row, which
// ends up as an empty label.
struct ButtonRow {
  const char* def;
  // Ordered as in Lang, like the message columns.
  std::array<const char*, kLanguages> texts;
};

// Indexed by Button: kRetry is 2, so it selects the row with "33320". The literal 4 must grow
// together with the enum.
constexpr std::array<ButtonRow, 4> kButtons = {{
    {nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}},
    {"33319", {"Ok", "Ok", "Ok", "Ok", "Ok", "Ok"}},
    {"33320", {"Retry", "Réessayer", "Wiederholen", "Tentar novamente", "Повторить", "Reintentar"}},
    {"33321", {"Update", "Mettre à jour", "Update", "Atualizar", "Обновить", "Actualizar"}},
}};

// Maps the engine's language to a table column. A language without a column of its own gets
// English, so the result is a valid index in every case.
Lang LangOf(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::French: return kFrench;
    case SystemLanguage::German: return kGerman;
    case SystemLanguage::Portuguese: return kPortuguese;
    case SystemLanguage::Russian: return kRussian;
    case SystemLanguage::Spanish: return kSpanish;
    default: return kEnglish;
  }
}

// Keeps table access in bounds for values outside the known errors, for instance one cast from a
// raw number. Such a value maps to row 0, which has neither message nor button: 19 stays 19, while
// 20 and -1 both become 0.
size_t RowOf(SplashError error) {
  // Going through int32_t keeps the sign visible for the check below. A negative value becomes a
  // huge size_t here, but it is rejected before the index is used.
  const auto i = static_cast<size_t>(static_cast<int32_t>(error));
  return static_cast<int32_t>(error) >= 0 && i < kErrors ? i : 0;
}

// Chooses between chart text and built-in text for one entry. Message and button are resolved by
// separate calls, so one may come from the chart while the other is built in.
std::string Localized(const char* def, const char* builtIn) {
  // A null built-in text means the entry shows nothing, so the chart is not even asked. A new row
  // with a chart id but no built-in text would therefore stay empty.
  if (!builtIn) return {};
  if (def && SystemLocalizationChartData::HasInstance()) {
    // The chart answers an empty or "-1" stored text with its unlocalised marker: built-in then too.
    std::string chart = SystemLocalizationChartData::GetString(def);
    // The marker is matched as a prefix, so whatever follows it does not matter. A chart text that
    // merely contains the word further in is still accepted.
    if (!chart.empty() && chart != "-1" && !chart.starts_with("UNLOCALIZED: ")) return chart;
  }
  // Reached when the entry has no chart id, when the chart has no instance yet, or when its text
  // was turned down above.
  return builtIn;
}

}  // namespace

// Uses the tables alone and asks no chart or manager, so the caller has to supply the language.
// For example, NO_INTERNET in French reads row 1, column 1, and its kRetry button gives
// "Réessayer".
ResetTexts KVRTErrors::BuiltIn(SplashError error, SystemLanguage language) {
  const size_t row = RowOf(error);
  const Lang lang = LangOf(language);
  const char* message = kMessages[row][lang];
  const char* button = kButtons[kRows[row].button].texts[lang];
  // The null checks are required, because building a std::string from a null pointer is undefined
  // behaviour. Null entries become empty strings.
  return {message ? message : "", button ? button : ""};
}

// Finds the language, then leaves the work to the overload below.
ResetTexts KVRTErrors::For(SplashError error) {
  // The settings manager may not exist yet when an early error is shown, so its instance is
  // checked before its language is read. Until then the device's language is used.
  const SystemLanguage language =
      CoreGlobalSettingsManager::coreInstance() ? CoreGlobalSettingsManager::language() : Engine::DeviceSystemLanguage();
  return For(error, language);
}

// The language selects only the built-in column, since the chart lookup is given nothing but the
// id.
ResetTexts KVRTErrors::For(SplashError error, SystemLanguage language) {
  const size_t row = RowOf(error);
  const Lang lang = LangOf(language);
  const ErrorRow& r = kRows[row];
  ResetTexts texts{Localized(r.messageDef, kMessages[row][lang]), Localized(kButtons[r.button].def, kButtons[r.button].texts[lang])};
  // Only this message takes a version, so the global chart is read for no other error. The
  // built-in texts contain no "{0}" and pass through unchanged; the placeholder matters for chart
  // text. The result is built as a separate string before it is assigned, so the view into the old
  // message stays valid during the call.
  if (error == SplashError::WRONG_VERSION) texts.message = WithVersion(texts.message, RequiredVersion());
  return texts;
}

// Replaces every "{0}" in one pass from left to right. With "v{0}!" and "2.1", 'v' is copied, the
// match at index 1 appends "2.1" and moves to index 4, and '!' completes "v2.1!". The inserted
// version is not scanned again, so a "{0}" inside it is left as it is.
std::string KVRTErrors::WithVersion(std::string_view message, std::string_view version) {
  std::string out;
  // Enough for one placeholder; with several, the string may grow further.
  out.reserve(message.size() + version.size());
  for (size_t i = 0; i < message.size();) {
    // Near the end of the message compare uses only the characters that are left, so a cut-off
    // "{0" does not match and is copied as plain text.
    if (message.compare(i, 3, "{0}") == 0) {
      out += version;
      i += 3;
    } else {
      // Copies byte by byte, which leaves UTF-8 intact: the byte for '{' cannot occur inside a
      // multi-byte character.
      out += message[i++];
    }
  }
  return out;
}

// Reads the global chart anew on each call, so a chart loaded later is taken into account.
std::string KVRTErrors::RequiredVersion() { return GlobalChartData::GetStringWithDefID("17379", "?"); }

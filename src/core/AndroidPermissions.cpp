/*
 * Asks the user for Android's two storage permissions and explains a refusal in the device's
 * language. OnRequestPermissions checks what is already held and otherwise sends a request, whose
 * results come back to OnAnswers. Depending on the first refusal found there, an explanation
 * follows, or a final notice that quits the application. The outcome is kept in the shared flag
 * permissionGranted, which stays false while an answer is pending. Dialog texts come from tables
 * with one column per language.
 */
#include "core/AndroidPermissions.h"

#include <array>
#include <cstddef>

#include "engine/Application.h"
#include "engine/DevicePermissions.h"
#include "engine/Log.h"
#include "engine/NativeDialog.h"
#include "engine/SystemLanguage.h"

namespace {

// Columns: English, French, German, Portuguese, Russian, Spanish.
using Texts = std::array<const char*, 6>;

constexpr Texts kExplanationTitleFirst = {"Permission Required", "Permission nécessaire", "Erlaubnis Erforderlich",
                                          "Permissão Necessária", "Требуется разрешение", "Se requiere Permiso"};
constexpr Texts kExplanationTitleRepeated = {"Missing Permission", "Permission manquante", "Fehlende Erlaubnis",
                                             "Ausência de Permissão", "Otsutstviye razresheniya", "Sin Permiso"};
constexpr Texts kExplanationButton = {"OK", "OK", "OK", "OK", "OK", "OK"};
constexpr Texts kDeniedTitle = {"Permissions Denied", "Permission refusée", "Erlaubnis Verweigert",
                                "Permissão Recusada", "Доступ запрещен", "Permiso Denegado"};
constexpr Texts kDeniedButton = {"DISMISS", "REJETER", "ABWEISEN", "REJEITAR", "отклонять", "RECHAZAR"};
constexpr Texts kSettingsLabel = {"SETTINGS", "PARAMÈTRES", "EINSTELLUNGEN", "CONFIGURAÇÕES", "настройки",
                                  "CONFIGURACIÓN"};
constexpr Texts kExplanationBodyFirst = {
    "In order to play, Tarrowind - Brightmoss! needs access to the device storage.",
    "Tarrowind - Brightmoss! a besoin d'accéder à la mémoire de l'appareil.",
    "Um Tarrowind zu spielen  - Brightmoss ! Benötigt Zugriff auf den Gerätespeicher.",
    "Para que possa jogar, o Tarrowind - Brightmoss! é preciso ter acesso ao sistema de armazenamento de seu aparelho.",
    "Чтобы играть, Tarrowind - Brightmoss! Необходим доступ к хранилищу устройства.",
    "Para jugar, Tarrowind - Brightmoss! se necesita acceso al almacenamiento del dispositivo.",
};
constexpr Texts kExplanationBodyRepeated = {
    "Tarrowind - Brightmoss! needs to access the external storage in order to work.",
    "Tarrowind - Brightmoss! a besoin d'accéder à la mémoire externe de l'appareil.",
    "Tarrowind - Brightmoss! Muss auf die externe Speicherung zugreifen, um zu funktionieren.",
    "O Tarrowind - Brightmoss! necessita acesso à memória externa de seu aparelho.",
    "Tarrowind - Играть в Zephra! Для работы необходимо получить доступ к внешнему хранилищу.",
    "Tarrowind - Brightmoss! Necesita acceder al almacenamiento externo para poder funcionar.",
};
// Neighbouring literals join into one text, and only the comma ends a language. A lost comma would
// shift the later columns and leave the last one null.
constexpr Texts kDeniedBody = {
    "Tarrowind - Brightmoss! needs device storage permission so it can access critical game files. In order to play, "
    "go into settings and enable storage permissions for Tarrowind - Brightmoss!.",
    "Tarrowind - Brightmoss! a besoin d'accéder la mémoire externe de l'appareil pour lire certains fichiers du jeu. "
    "Pour jouer, autorisez l'accès à la mémoire dans les paramètres de l'application Tarrowind - Brightmoss!",
    "Tarrowind - Brightmoss! Benötigt Gerätespeichergenehmigung, damit es auf kritische Spieldateien zugreifen kann. "
    "Um zu spielen, gehe in Einstellungen und aktiviere Speicherberechtigungen für Tarrowind - Brightmoss!.",
    "O Tarrowind - Brightmoss! necessita acesso ao sistema de armazenamento de seu aparelho para que ele possa "
    "acessar arquivos críticos do jogo. Para jogar, acesse as configurações  de seu aparelho e habilite permissões "
    "de armazenamento para o Tarrowind - Brightmoss!.",
    "Tarrowind - Играть в Zephra! Требуется разрешение на хранение устройства, чтобы он мог обращаться к "
    "критическим файлам игры. Чтобы играть, перейдите в настройки и включите разрешения на доступ к Tarrowind - "
    "Brightmoss !.",
    "Tarrowind - Brightmoss! Necesita permiso al almacenamiento del dispositivo para poder acceder a los archivos "
    "críticos del juego. Para poder jugar, entra a la configuración y habilita los permisos de almacenamiento para "
    "Tarrowind - Brightmoss!",
};

// The numbers must match the column order of the tables. A new language needs a larger Texts, an
// entry in every table and a case here: a column left out holds a null pointer, from which Pick
// cannot build a string. Any other language gets the English column.
size_t LanguageColumn() {
  switch (Engine::DeviceSystemLanguage()) {
    case Engine::SystemLanguage::French: return 1;
    case Engine::SystemLanguage::German: return 2;
    case Engine::SystemLanguage::Portuguese: return 3;
    case Engine::SystemLanguage::Russian: return 4;
    case Engine::SystemLanguage::Spanish: return 5;
    default: return 0;
  }
}

// The column is looked up on each call and not kept.
std::string Pick(const Texts& texts) { return texts[LanguageColumn()]; }

// DeniedForGood is also named "Denied"; the log line tells the two apart by its explanation part,
// which is True only for a plain refusal.
const char* AnswerName(Engine::PermissionAnswer answer) {
  return answer == Engine::PermissionAnswer::Granted ? "Granted" : "Denied";
}

void OnAnswers(bool inShowPermissionDialog, const std::vector<Engine::DevicePermissions::Result>& results) {
  // Logging has a loop of its own because the one below stops at the first refusal, and the later
  // answers would go unlogged.
  for (const auto& r : results) {
    const bool explain = r.answer == Engine::PermissionAnswer::Denied;
    Engine::Debug::Log("Permission [" + r.permission + "] is [" + AnswerName(r.answer) +
                       "], should show explanation?: " + (explain ? "True" : "False"));
  }
  // The first answer that is not Granted decides, so one round opens one dialog at most. With READ
  // granted and WRITE denied, the first is skipped, the second opens the explanation if dialogs
  // are wanted, and the flag becomes false.
  for (const auto& r : results) {
    if (r.answer == Engine::PermissionAnswer::Granted) continue;
    // This notice is shown even when the caller asked for no dialog; inShowPermissionDialog
    // governs the explanation alone.
    if (r.answer == Engine::PermissionAnswer::DeniedForGood)
      AndroidPermissions::DeniedPermission();
    else if (inShowPermissionDialog)
      AndroidPermissions::RequestPermissionExplanation(true);
    AndroidPermissions::permissionGranted = false;
    return;
  }
  // Reached when no answer was a refusal, which includes an empty list of results.
  AndroidPermissions::permissionGranted = true;
}

}  // namespace

const std::vector<std::string>& AndroidPermissions::getPermissionList() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> list = {"android.permission.READ_EXTERNAL_STORAGE",
                                                "android.permission.WRITE_EXTERNAL_STORAGE"};
  return list;
}

bool AndroidPermissions::permissionAlreadyGranted() {
  // One missing permission is enough for false, and the whole list is then requested again,
  // including those already held.
  for (const std::string& p : getPermissionList())
    if (!Engine::DevicePermissions::Has(p)) return false;
  return true;
}

void AndroidPermissions::OnRequestPermissions(bool inShowPermissionDialog, bool /*inDismiss*/) {
  // Refreshes the flag from the system before anything is shown. When everything is held, no
  // request is sent; otherwise the function returns with the flag false, and OnAnswers sets it
  // once the user has answered.
  permissionGranted = permissionAlreadyGranted();
  if (permissionGranted) {
    std::string joined;
    // The comma goes before each name but the first, so two names A and B give "A,B".
    for (const std::string& p : getPermissionList()) joined += (joined.empty() ? "" : ",") + p;
    Engine::Debug::Log("User already granted all these permissions: " + joined);
    return;
  }
  // The bool is captured by value, since the answers may arrive after this call has returned.
  Engine::DevicePermissions::Request(getPermissionList(), [inShowPermissionDialog](const auto& results) {
    OnAnswers(inShowPermissionDialog, results);
  });
}

// inAttempt chooses the wording only: false gives the first request's texts, true those for a user
// who has already refused. OnAnswers passes true.
void AndroidPermissions::RequestPermissionExplanation(bool inAttempt) {
  Engine::NativeDialog::Show(GetExplanationTitle(inAttempt), GetExplanationBody(inAttempt), {GetExplanationButton()},
                             [](int button) {
                               if (button < 0) OnRequestPermissions(true, true);
                             });
}

void AndroidPermissions::DeniedPermission() {
  // The handler ignores which button it is given, so whatever answer it receives quits the
  // application.
  Engine::NativeDialog::Show(GetDeniedTitle(), GetDeniedBody(), {GetDeniedButton()}, [](int) { Quit(true); });
}

void AndroidPermissions::OpenSettingsScreen() {
  Engine::DevicePermissions::OpenSettingsScreen("android.settings.APPLICATION_SETTINGS");
}

void AndroidPermissions::Quit(bool /*inDismiss*/) { Engine::Application::Quit(); }

std::string AndroidPermissions::GetExplanationTitle(bool inAttempt) {
  return Pick(inAttempt ? kExplanationTitleRepeated : kExplanationTitleFirst);
}
std::string AndroidPermissions::GetExplanationBody(bool inAttempt) {
  return Pick(inAttempt ? kExplanationBodyRepeated : kExplanationBodyFirst);
}
std::string AndroidPermissions::GetExplanationButton() { return Pick(kExplanationButton); }
std::string AndroidPermissions::GetDeniedTitle() { return Pick(kDeniedTitle); }
std::string AndroidPermissions::GetDeniedBody() { return Pick(kDeniedBody); }
std::string AndroidPermissions::GetDeniedButton() { return Pick(kDeniedButton); }
std::string AndroidPermissions::GetSettingsLabel() { return Pick(kSettingsLabel); }

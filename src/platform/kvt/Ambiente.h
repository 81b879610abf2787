#pragma once
// The run's environment: the program folder (marker files, logs), the system's display name
// and whether the run is unattended (no one to answer dialogs or look at screens).

#include <string>
#include <string_view>

namespace escrita {

class TAmbiente {
public:
  // ESCRITA_HOME when set and not empty, otherwise the folder of the running executable.
  // A value given with SetPastaPrograma takes precedence over both.
  static std::string GetPastaPrograma();
  // An empty text drops the value given and goes back to the setting.
  static void SetPastaPrograma(const std::string& prPasta);
  // The folder of the data the program writes for the user (logs, work files): ESCRITA_DADOS when
  // set and not empty, otherwise the program folder. A value given with SetPastaDados takes
  // precedence; an empty text goes back to the setting.
  static std::string GetPastaDados();
  static void SetPastaDados(const std::string& prPasta);

  // ESCRITA_NOME_SISTEMA when set and not empty, otherwise "Escrita Fiscal";
  // a value given with SetNomeSistema takes precedence.
  static std::string GetNomeSistema();
  static void SetNomeSistema(const std::string& prNome);
  // Replaces every "#SISTEMA#" with the system's display name.
  static std::string TrocaNomeSistema(std::string_view prTexto);

  // Set by the host: dialogs then raise instead of asking, host screens that are not served
  // raise instead of opening.
  static bool GetDesassistido();
  static void SetDesassistido(bool prDesassistido);

  // The workstation's current reference month (YYYYMM) the host works in; until the host sets one,
  // the month of today's date. 0 goes back to that default.
  static int GetReferenciaAtual();
  static void SetReferenciaAtual(int prReferencia);


  // Whether this is a developer's run: true in builds without NDEBUG; SetProjectDebug overrides
  // the build's answer (tests take both).
  static bool IsProjectDebug();
  static void SetProjectDebug(bool prDebug);
};

// The connection framework's question whether this is a developer's run.
inline bool IsProjectDebug() { return TAmbiente::IsProjectDebug(); }

// The workstation's current reference (YYYYMM), as the framework names it.
inline int GetRefMicro() { return TAmbiente::GetReferenciaAtual(); }

}  // namespace escrita

#pragma once
// Help files and links of the processes. The host injects the opener that shows them (the desktop's
// program for a file, the browser for a link); without one nothing is opened. What reaches the
// opener has been checked here: a file that exists under the configured help folder, or an
// http(s) link; each is handed over as one argument, never through a shell.

#include <string>

namespace escrita {

class TAbridorAjuda {
public:
  virtual ~TAbridorAjuda() = default;
  // A checked, absolute path of an existing file under the help folder.
  virtual void AbreArquivo(const std::string& prCaminho) = 0;
  // A checked http:// or https:// link.
  virtual void AbreLink(const std::string& prLink) = 0;
};

// Opens with the desktop's "xdg-open", the file or link as its only argument (no shell).
class TAbridorAjudaSistema : public TAbridorAjuda {
public:
  void AbreArquivo(const std::string& prCaminho) override { Abre(prCaminho); }
  void AbreLink(const std::string& prLink) override { Abre(prLink); }

private:
  static void Abre(const std::string& prArgumento);
};

// Installs the host's opener (not owned; nullptr: none) and answers the one installed before.
TAbridorAjuda* SetAbridorAjuda(TAbridorAjuda* prAbridor);
TAbridorAjuda* GetAbridorAjuda();

// The help folder: the one set with SetPastaAjuda, else ESCRITA_AJUDA when set and not empty, else
// the folder "ajuda" under the program folder. An empty text goes back to the setting.
std::string GetPastaAjuda();
void SetPastaAjuda(const std::string& prPasta);

// The absolute, resolved path of prCaminho (relative paths are taken from the help folder) when it
// names an existing regular file inside the help folder; empty otherwise.
std::string CaminhoAjudaPermitido(const std::string& prCaminho);
// True for an http:// or https:// link with a host and no blanks or control characters.
bool LinkAjudaPermitido(const std::string& prLink);

// Hand a file or link to the opener when it passes its check; answer whether it was handed over.
bool AbreArquivoAjuda(const std::string& prCaminho);
bool AbreLinkAjuda(const std::string& prLink);

}  // namespace escrita

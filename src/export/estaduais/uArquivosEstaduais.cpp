#include "export/estaduais/uArquivosEstaduais.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TArquivosEstaduais GravaArquivosEmpresaMes(
    const std::vector<std::string>& prEmpresas, int prRefIni, int prRefFim, const std::string& prPasta,
    const std::function<std::string(int, int)>& prNome,
    const std::function<std::vector<std::string>(int, int, std::string&)>& prLinhas,
    const std::function<bool()>& prCancelado) {
  TArquivosEstaduais w;
  const int wFim = prRefFim > 0 ? prRefFim : prRefIni;
  std::set<int> wBaixadas;
  for (const std::string& e : prEmpresas) {
    const int wEmp = StrToIntDef(Trim(e), 0);
    for (int r = prRefIni; r > 0 && r <= wFim; r = r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1) {
      if (prCancelado && prCancelado()) return w;
      std::string wRecusa;
      const std::vector<std::string> wLinhas = prLinhas(wEmp, r, wRecusa);
      if (wLinhas.empty()) {
        char m[16];
        std::snprintf(m, sizeof m, "%02d/%04d", r % 100, r / 100);
        w.Recusas.push_back("Empresa " + std::to_string(wEmp) + ", " + m + ": " + wRecusa);
        continue;
      }
      TStringListWriter wArq(nullptr, teWindows1252);
      wArq.FMantemEspacos = true;
      wArq.SetLineBreak("\r\n");
      for (const std::string& l : wLinhas) wArq.Add(l);
      const std::string wNome = (std::filesystem::path(prPasta) / prNome(wEmp, r)).string();
      SalvarArquivo(&wArq, wNome, true);
      w.Arquivos.push_back(wNome);
      // Every company with a file, the last one included, has its task reported once.
      if (wBaixadas.insert(wEmp).second) TBaixaTarefa::Obrigacao(wEmp, RefToLastDay(r), 0, 18);
    }
  }
  return w;
}

}  // namespace escrita

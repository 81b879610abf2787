#include "export/estaduais/uExportacao_GIA_Padrao_MGR.h"

#include <filesystem>
#include <set>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

bool TExportacao_GIA_Padrao_MGR::Inicializa() {
  const bool w = TIntegracao_Padrao_ICMS_MGR::Inicializa();
  FCaminho.clear();
  FEmpresas.clear();
  FArquivos.clear();
  FRecusas.clear();
  FAvisos.clear();
  return w;
}

std::string TExportacao_GIA_Padrao_MGR::GetZeros(long long prValor, int prTamanho, const std::string& prCampo) {
  std::string w = std::to_string(prValor < 0 ? -prValor : prValor);
  if (prValor < 0 || static_cast<int>(w.size()) > prTamanho)
    throw Exception(prCampo + ": " + std::to_string(prValor) + " não cabe em " + std::to_string(prTamanho) +
                    " dígitos");
  return std::string(prTamanho - w.size(), '0') + w;
}

std::string TExportacao_GIA_Padrao_MGR::GetPreencheString(const std::string& prTexto, int prTamanho) {
  std::string w = Copy(prTexto, 1, prTamanho);
  const int n = Length(w);
  return w + std::string(prTamanho > n ? prTamanho - n : 0, ' ');
}

std::string TExportacao_GIA_Padrao_MGR::GetValor(Currency prValor, const std::string& prCampo, int prTamanho) {
  const long long wCentavos = RoundCurrency(prValor, 2).Raw() / 100;
  if (wCentavos < 0) throw Exception("valor negativo em " + prCampo + " (" + FormatFloat("#,##0.00", prValor) + ")");
  return GetZeros(wCentavos, prTamanho, prCampo);
}

std::string TExportacao_GIA_Padrao_MGR::GetRotulo(int prEmpresa, int prReferencia) {
  return "Empresa " + std::to_string(prEmpresa) + ", " + GetZeros(prReferencia % 100, 2, "mês") + "/" +
         std::to_string(prReferencia / 100);
}

void TExportacao_GIA_Padrao_MGR::GravaArquivo(const std::vector<std::string>& prLinhas, const std::string& prNome) {
  TStringListWriter wArq(nullptr, teWindows1252);
  wArq.FMantemEspacos = true;
  wArq.SetLineBreak("\r\n");
  for (const std::string& l : prLinhas) wArq.Add(l);
  const std::string wNome = (std::filesystem::path(FCaminho) / prNome).string();
  SalvarArquivo(&wArq, wNome, true);
  FArquivos.push_back(wNome);
}

bool TExportacao_GIA_Padrao_MGR::Exportar() {
  FArquivos.clear();
  FRecusas.clear();
  FAvisos.clear();
  if (FEmpresas.empty()) return false;
  AntesDeExportar();
  const int wFim = FReferenciaFinal > 0 ? FReferenciaFinal : FReferenciaInicial;
  std::set<int> wBaixadas;
  for (const std::string& e : FEmpresas) {
    const int wEmp = StrToIntDef(Trim(e), 0);
    for (int r = FReferenciaInicial; r > 0 && r <= wFim; r = r % 100 == 12 ? (r / 100 + 1) * 100 + 1 : r + 1) {
      if (FCancelado && FCancelado()) return !FArquivos.empty();
      std::string wRecusa;
      std::vector<std::string> wLinhas = Arquivo(wEmp, r, wRecusa);
      if (wLinhas.empty()) {
        FRecusas.push_back(GetRotulo(wEmp, r) + ": " + wRecusa);
        continue;
      }
      GravaArquivo(wLinhas, GetNomeArquivo(wEmp, r));
      BaixaTarefa(wEmp, r, wBaixadas.insert(wEmp).second);
    }
  }
  return !FArquivos.empty();
}

}  // namespace escrita

#include "export/iss/uExportacaoISS.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "export/iss/uCamposISS.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TExportacaoISS::TExportacaoISS(TComponent* prOwner, const std::string& prCNPJEmpresa, int prCodigoIBGE)
    : TComponent(prOwner), FCodIBGECid(prCodigoIBGE) {
  pSetCNPJEmpresa(prCNPJEmpresa);
}

TExportacaoISS::~TExportacaoISS() {
  if (FDestruirDados) delete FDados;
  FDados = nullptr;
}

void TExportacaoISS::Inicializa(TClientDataSet* prDados) {
  FDados = new TClientDataSet(nullptr);
  FDestruirDados = true;
  pCarregaEstrutura(*FDados);
  FDados->CreateDataSet();
  if (prDados) pAtribuiDadosClientDataSet(prDados);
}

void TExportacaoISS::pSetCNPJEmpresa(const std::string& prCNPJ) { FCNPJEmpresa = TString_KVT::GetTiraTodosSinais(prCNPJ); }

void TExportacaoISS::pAtribuiDadosClientDataSet(TClientDataSet* prDataSet) {
  if (!prDataSet) throw Exception("Dados da exportação de ISS não pode ser nil!");
  if (prDataSet->FieldCount() != FDados->FieldCount())
    throw Exception("Número de campos da exportação de ISS não está correto!");
  for (int i = 0; i < FDados->FieldCount(); ++i)
    if (!prDataSet->TemCampo(FDados->FieldName(i)))
      throw Exception("Campo \"" + FDados->FieldName(i) + "\" da exportação de ISS não encontrado!");
  if (FDestruirDados) delete FDados;
  FDados = prDataSet;
  FDestruirDados = false;
}

int TExportacaoISS::Exportar() {
  FInconsistencias.clear();
  return 0;
}

void TExportacaoISS::AddInconsistencia(const std::string& prTexto) {
  const auto p = std::lower_bound(FInconsistencias.begin(), FInconsistencias.end(), prTexto);
  if (p == FInconsistencias.end() || *p != prTexto) FInconsistencias.insert(p, prTexto);
}

void TExportacaoISS::pProcessoSalvarArquivo(int& prErro) {
  namespace fs = std::filesystem;
  FCaminhoCompletoArquivoSalvo.clear();
  prErro = 0;
  try {
    fs::path w(Caminho);
    if (w.has_extension()) {
      if (w.has_parent_path()) fs::create_directories(w.parent_path());
    } else {
      fs::create_directories(w);
      w /= fRetornaNomeArquivo();
    }
    FCaminhoCompletoArquivoSalvo = w.string();
    std::ofstream f(w, std::ios::binary | std::ios::trunc);
    if (!f) throw Exception("Não foi possível gravar " + w.string() + ".");
    if (FArquivoTXT.empty())
      f << FArquivoXML;
    else
      for (const std::string& l : FArquivoTXT) f << l << "\r\n";
    f.close();
    if (!f) throw Exception("Não foi possível gravar " + w.string() + ".");
  } catch (const std::exception&) {
    prErro = 1;
  }
}

std::string fFormataFloatStr(Currency prValor) { return iss::Valor2(prValor); }

std::string fFormataCampoFloatExportacao(const std::string& prTexto) {
  return StringReplace(StringReplace(prTexto, ".", "", {rfReplaceAll}), ",", ".", {rfReplaceAll});
}

}  // namespace escrita

#include "export/iss/uExportacaoISS.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "export/iss/uCamposISS.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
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

void TExportacaoISS::CarregaDaConsulta(TDAOFactory& prConsulta) {
  std::vector<std::pair<std::string, TField*>> wCampos;
  for (int i = 0; i < FDados->FieldCount(); ++i)
    wCampos.emplace_back(FDados->FieldName(i), prConsulta.FindField(FDados->FieldName(i)));
  for (prConsulta.First(); !prConsulta.Eof(); prConsulta.Next()) {
    FDados->Append();
    for (const auto& [n, f] : wCampos)
      if (f) FDados->SetValue(n, f->AsVariant());
    FDados->Post();
  }
  FDados->First();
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
    // Written beside under another name and then renamed: a failure leaves no half-written file.
    const fs::path wTemp = w.string() + ".parcial";
    {
      std::ofstream f(wTemp, std::ios::binary | std::ios::trunc);
      if (!f) throw Exception("Não foi possível gravar " + w.string() + ".");
      if (FArquivoTXT.empty())
        f << FArquivoXML.Texto();
      else
        for (const std::string& l : FArquivoTXT) f << l << "\r\n";
      f.close();
      if (!f) {
        std::error_code e;
        fs::remove(wTemp, e);
        throw Exception("Não foi possível gravar " + w.string() + ".");
      }
    }
    fs::rename(wTemp, w);
    FCaminhoCompletoArquivoSalvo = w.string();
  } catch (const std::exception&) {
    prErro = 1;
  }
}

std::string fFormataFloatStr(Currency prValor) { return iss::Valor2(prValor); }

std::string fFormataCampoFloatExportacao(const std::string& prTexto) {
  return StringReplace(StringReplace(prTexto, ".", "", {rfReplaceAll}), ",", ".", {rfReplaceAll});
}

}  // namespace escrita

#include "import/nfe/uImportacaoMovEntSaiWebNFeMGR.h"

#include <unistd.h>

#include <fstream>
#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "import/framework/uImportacaoTransferencias.h"
#include "import/nfe/uCarregaDadosOutrasInfoNFEPadrao.h"
#include "import/nfe/uImportacaoNFeWebPagina.h"
#include "import/nfe/uXMLImportNFe.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uImportacaoMovEntSaiWebNFeMGR_ {

bool Verdadeiro(const TField* prCampo) {
  return prCampo && !prCampo->IsNull() && UpperCase(Trim(prCampo->AsString())) == "TRUE";
}

}  // namespace uImportacaoMovEntSaiWebNFeMGR_

using namespace uImportacaoMovEntSaiWebNFeMGR_;

TImportacaoMovEntSaiWebNFeMGR::TImportacaoMovEntSaiWebNFeMGR(TComponent* prOwner) : TImportacaoMovEntSaiWebMGR(prOwner) {
  FAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(this, true);
}

TImportacaoMovEntSaiWebNFeMGR::~TImportacaoMovEntSaiWebNFeMGR() {
  LiberaImportador();
  std::error_code e;
  if (!FPastaRun.empty()) std::filesystem::remove_all(FPastaRun, e);
}

void TImportacaoMovEntSaiWebNFeMGR::LiberaImportador() {
  delete FImportadorNFe;
  FImportadorNFe = nullptr;
}

void TImportacaoMovEntSaiWebNFeMGR::Atencao5(const std::string& prMensagem) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prMensagem, false, "", ciNaoMostrar);
}

void TImportacaoMovEntSaiWebNFeMGR::LeAcoes() {
  TTextoSQL w("select * from OKA_BASE_TACOESINCONS where BDCODPLANOINCONS = "
              "(select BDCODPLANOINCONS from TEMPRESAS where BDCODEMP = ");
  w << FCodEmp << ")";
  FAcoes->CommandText(w.Texto());
  FImportarSaidaTer = false;
  if (FAcoes->Active() && !FAcoes->IsEmpty()) {
    FAcoes->First();
    FImportarSaidaTer = Verdadeiro(FAcoes->FindField("BDIMPORTARSAIDATER"));
  }
}

void TImportacaoMovEntSaiWebNFeMGR::CriaDAONodos() {
  TImportacaoMovEntSaiWebMGR::CriaDAONodos();
  LiberaImportador();
  std::error_code e;
  if (!FPastaRun.empty()) std::filesystem::remove_all(FPastaRun, e);
  FPastaRun.clear();
  // The run's documents, private to this process, removed with the manager or the next run.
  std::string wModelo = (std::filesystem::temp_directory_path() / "escrita_nfe_web_XXXXXX").string();
  if (!mkdtemp(wModelo.data())) throw Exception("Pasta temporária da importação de NF-e não criada.");
  FPastaRun = wModelo;
  LeAcoes();
}

void TImportacaoMovEntSaiWebNFeMGR::InicializaVariaveis() {
  TImportacaoMovEntSaiWebMGR::InicializaVariaveis();
  FArquivos.clear();
  FDocumentos.clear();
  FNotaCancelada = false;
}

TTipoImpNota TImportacaoMovEntSaiWebNFeMGR::GetTipoNFe(const TLeitorPaginaNFe& prPagina) {
  FEmissaoTerceiro = false;
  const std::string wTipo = SoNumeros(prPagina.GetCampo("Tipo da Operação", 1));
  const bool wEntrada = !wTipo.empty() && StrToIntDef(wTipo.substr(0, 9), -1) == 0;
  const std::string wEmpresa = SoNumeros(FCNPJ_Empresa_atual);
  const std::string wEmit = SoNumeros(prPagina.GetCNPJ(tcEmit)), wDest = SoNumeros(prPagina.GetCNPJ(tcDest));
  if (!wEmpresa.empty() && wEmit == wEmpresa) return wEntrada ? tnEntrada : tnSaida;
  if (wEmpresa.empty() || wDest != wEmpresa) return tnNenhum;
  if (!wEntrada) return tnEntrada;
  if (FImportarSaidaTer) {
    FEmissaoTerceiro = true;
    return tnSaida;
  }
  return tnNenhum;
}

bool TImportacaoMovEntSaiWebNFeMGR::IsNotaEmitidaParaMesmaEmpresa(const TLeitorPaginaNFe& prPagina) const {
  const std::string wEmit = SoNumeros(prPagina.GetCNPJ(tcEmit)), wDest = SoNumeros(prPagina.GetCNPJ(tcDest));
  return !wEmit.empty() && wEmit == wDest && FTipoNFe == tnSaida && LancEntEmissaoPropria;
}

void TImportacaoMovEntSaiWebNFeMGR::CarregaDAO() {
  FNotaCancelada = false;
  const TLeitorPaginaNFe L(FPaginaAtual);
  std::string wChave = L.GetCampo("Chave de Acesso", 1);
  if (wChave.empty()) wChave = FChaveNFe_CteAtual;
  if (L.GetCNPJ(tcEmit).empty() && L.GetCNPJ(tcDest).empty()) {
    Atencao(wChave + " Chave de Acesso não encontrada ou inválida!");
    return;
  }
  FTipoNFe = GetTipoNFe(L);
  if (FTipoNFe == tnNenhum) {
    Atencao5("Nota não importada: nota " + wChave + " diferente do CNPJ da empresa '" + FCNPJ_Empresa_atual + "'");
    return;
  }
  // The period: the issue date within it (before its start only with an entry date), else skipped.
  std::string wEmissao, wDia;
  if (!TLeitorPaginaNFe::DataXML(L.GetCampo("Data de emissão", 1), wEmissao, wDia)) {
    Atencao("Nota não importada: data de emissão inválida (\"" + L.GetCampo("Data de emissão", 1) + "\") na nota " +
            wChave + ".");
    return;
  }
  TDateTime wData;
  TryEncodeDate(StrToIntDef(wDia.substr(0, 4), 0), StrToIntDef(wDia.substr(5, 2), 0), StrToIntDef(wDia.substr(8, 2), 0),
                wData);
  const double wIni = GetDataIniPeriodo().Value, wFim = GetDataFimPeriodo().Value;
  if ((wFim > 0 && wData.Value > wFim) || (wIni > 0 && wData.Value < wIni && FDataRefEnt.Value <= 0)) return;
  std::string wXML, wErro;
  if (!L.MontaXML(wXML, wErro)) {
    Atencao("Nota não importada: " + wErro + " na nota " + wChave + ".");
    return;
  }
  const std::string wDigitos = L.GetChave().empty() ? SoNumeros(FChaveNFe_CteAtual) : L.GetChave();
  const std::filesystem::path wArq = FPastaRun / ((wDigitos.empty() ? std::to_string(FArquivos.size() + 1) : wDigitos) +
                                                  "_" + std::to_string(FArquivos.size() + 1) + ".xml");
  {
    std::ofstream f(wArq, std::ios::binary | std::ios::trunc);
    f << wXML;
    if (!f) throw Exception("Documento da NF-e " + wChave + " não gravado na pasta temporária.");
  }
  if (L.GetValor("Valor Retido Previdência Social", 5) > Currency() &&
      L.GetValor("Base de Cálculo Previdência Social", 5) == Currency())
    Atencao("Funrural da nota " + wChave +
            " não lançado: a nota não informa a base de cálculo da Previdência Social.");
  // A discount over items of no value cannot be spread over them: the note keeps it and it is told.
  if (L.GetValor("Valor Total dos Descontos", 5) > Currency()) {
    Currency wItens;
    for (int n = 1, q = L.GetQtdProdutos(); n <= q; ++n) wItens += L.GetValorItem("Valor(R$)(", n);
    if (wItens == Currency())
      Atencao("Desconto da nota " + wChave + " não rateado nos itens: os itens da nota não têm valor.");
  }
  FArquivos.push_back(wArq.string());
  FDocumentos.push_back(wXML);
  FNotaCancelada = L.GetSituacaoNota() == 2;
}

void TImportacaoMovEntSaiWebNFeMGR::SetDadosFinais() {
  if (!FArquivos.empty()) {
    LiberaImportador();
    auto* I = new TXMLImportNFe(this);
    FImportadorNFe = I;
    I->SetEmpresa(FCodEmp);
    I->SetModelo(tdNFe);
    if (!I->FEditDataIni) I->FEditDataIni = new TEditData(I);
    if (!I->FEditDataFin) I->FEditDataFin = new TEditData(I);
    I->FEditDataIni->SetData(GetDataIniPeriodo());
    I->FEditDataFin->SetData(GetDataFimPeriodo());
    if (FDataRefEnt.Value > 0) I->SetDataRefEnt(FDataRefEnt);
    I->FLancEntEmissaoPropria = LancEntEmissaoPropria;
    I->SetAcoesInconsistenciaDAO(FAcoes);
    I->SetInconsistenciaKVT(FInconsistencias);
    I->setTipoImportacaoAutomatica(FTipoAutomatica);
    I->SetImportacaoTransferencias(FImportacaoTransferencias);
    I->SetFontePaginasNFe(FFonteReferenciadas);
    I->SetQuebrarCaptchaManual(FCaptchaNFeManual);
    std::vector<TArquivoXMLImportacao> wLista;
    for (const std::string& a : FArquivos) wLista.push_back({a, 0, nullptr});
    I->SetListaArquivos(wLista);
    I->SetProgressBar(FStatus);
    // The status frame belongs to the web run: the import must not keep it.
    struct TSolta {
      TXMLImportNFe* I;
      ~TSolta() { I->SetProgressBar(nullptr); }
    } wSolta{I};
    I->ImportaArquivos();
  }
  TImportacaoMovEntSaiWebMGR::SetDadosFinais();
}

std::vector<TDAOFactory*> TImportacaoMovEntSaiWebNFeMGR::GetListaDAOImportacao() {
  if (FImportadorNFe) return FImportadorNFe->PreencheListaDao();
  return TImportacaoMovEntSaiWebMGR::GetListaDAOImportacao();
}

bool TImportacaoMovEntSaiWebNFeMGR::ExisteRegistroParaImportar() {
  return FImportadorNFe && FImportadorNFe->ExisteRegistroParaImportar();
}

void TImportacaoMovEntSaiWebNFeMGR::ChamaProcessoTreeView() {
  if (ExisteRegistroParaImportar()) {
    FImportadorNFe->ChamaProcessoTreeView();
    // Notes exchanged with other companies of the database are offered to them afterwards.
    if (Owner() && FImportacaoTransferencias) FImportacaoTransferencias->Executar();
    return;
  }
  DlgInfOk(cMsgSemDadosImportacao);
  if (FInconsistencias && FInconsistencias->Count() > 0) FInconsistencias->Execute();
}

}  // namespace escrita

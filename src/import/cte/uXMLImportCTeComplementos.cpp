// Complements of the CT-e import's documents: observations and their D195/D197 rows, installments,
// INSS deductions and Simples Nacional bases.

#include <initializer_list>

#include <memory>

#include "core/uClasses_YK.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "import/cte/uXMLImportCTe.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uObservacoesGeradasImportacao.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "import/nfe/uCarregaDadosCargaTranportadaNFE.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

void TXMLImportCTe::CriaDAOComplementos() {
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();

  // D195/D197 rows: the item lines' state plans write them under the registered observations their
  // actions name.
  D195EntDAO = TOKA_EMP_TD195ENTMGR::CreateMGR(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(D195EntDAO);
  D195SaiDAO = TOKA_EMP_TD195SAIMGR::CreateMGR(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(D195SaiDAO);
  D195SaiDAO->SetSessaoImp(wSessao);
  if (TDAOFactory* j = D195SaiDAO->GetDAOOutrasObrigacoesTributaveis()) j->SetSessaoImp(wSessao);
  // The observations an action generates, staged in the run's session: the review merges them into
  // the registry and gives the D195 rows that name them their registry codes.
  ObservacaoDAO = TObservacaoMGR::CreateMgr(this, false, true, true);
  PreparaObservacoesGeradas(*ObservacaoDAO, wSessao);
  for (TOKA_EMP_TD195PADRAOMGR* d : std::initializer_list<TOKA_EMP_TD195PADRAOMGR*>{D195EntDAO, D195SaiDAO})
    d->SetDAOObservacao(ObservacaoDAO);
  // The entries' rows are still in memory at the confirmation; the exits' are in their session.
  ObservacaoDAO->AddListaDaoDependentes(D195EntDAO);
  ImportacaoItemEntrada->SetDAOObservacao(ObservacaoDAO);
  ImportacaoItemSaida->SetDAOObservacao(ObservacaoDAO);

  // The Simples Nacional debit sheet the exit item writer fills (a transport annulment).
  PlanilhaSNDebDAO = wGuarda(CriaPlanilhaSNDebitoImportacao(this, ImportacaoItemSaida, wSessao, GetInconsistenciasKVT()));

  // Installments: the entries' below their headers, the exits' in the exits' session.
  MovParEntDAO = TMovParEntMGR::CreateMgr(LancamentoEntradaDAO, true, false, true);
  LancamentoEntradaDAO->AddAggregateDAO(MovParEntDAO);
  MovParSaiDAO = TMovParSaiMGR::CreateMgr(FLancamentoSaidaDAO, true, false, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(MovParSaiDAO);
  MovParSaiDAO->SetSessaoImp(wSessao);
  ImportacaoLancamentoEntrada->SetDAOMovPar(MovParEntDAO);
  ImportacaoLancamentoSaida->SetDAOMovPar(MovParSaiDAO);

  // The entry items' Simples Nacional rows (written with each line) read the company's
  // configuration and the natures through the run's query list.
  if (TOKA_EMP_TMOVPADRAOSNMGR* sn = LancamentoItemEntradaDAO->GetSimplesNacional()) {
    auto* wLista = wGuarda(new TObjListaDAOConsulta(this));
    sn->SetObjListaDaoConsulta(wLista);
  }

  // INSS deductions: the header managers' own. The entries' is saved with its header when the review
  // confirms (the manager leaves it to the entry screen otherwise).
  DeducaoEntDAO = static_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(LancamentoEntradaDAO->GetDaoAgregado("TOKA_EMP_TMOVENTDEDMGR"));
  if (DeducaoEntDAO) DeducaoEntDAO->SetPostAggregate(true);
  DeducaoSaiDAO = static_cast<TOKA_EMP_TMOVDEDPADRAOMGR*>(FLancamentoSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVSAIDEDMGR"));
  if (DeducaoSaiDAO && DeducaoSaiDAO->GetHugeFileForTpIntegracao()) DeducaoSaiDAO->SetSessaoImp(wSessao);
  ImportacaoDeducaoEnt = wGuarda(new TImportacaoDeducaoPadrao(this));
  ImportacaoDeducaoEnt->SetDAOLan(LancamentoEntradaDAO);
  ImportacaoDeducaoEnt->SetDAODeducao(DeducaoEntDAO);
  ImportacaoDeducaoSai = wGuarda(new TImportacaoDeducaoPadrao(this));
  ImportacaoDeducaoSai->SetDAOLan(FLancamentoSaidaDAO);
  ImportacaoDeducaoSai->SetDAODeducao(DeducaoSaiDAO);
}

void TXMLImportCTe::GravaObservacoesGeradas() {
  if (FSomenteLeitura) return;
  escrita::GravaObservacoesGeradas(ObservacaoDAO, FLancamentoSaidaDAO ? FLancamentoSaidaDAO->GetSessaoImp() : 0,
                                   "TMP_OKA_EMP_TD195SAI_TEMP");
}

void TXMLImportCTe::DescartaD195SemObservacao(TDAOFactory* prD195, int prChave) {
  if (!prD195 || prChave <= 0 || !prD195->Active()) return;
  TDAOFactory* wAjustes = static_cast<TOKA_EMP_TD195PADRAOMGR*>(prD195)->GetDAOOutrasObrigacoesTributaveis();
  bool wDescartou = false;
  while (prD195->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)})) {
    int wOrdem = -1;
    bool wSemObs = false;
    for (prD195->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)});
         !prD195->Eof() && TDAOFactory::CampoInteiro(prD195, "BDCODEMP") == FCodEmp &&
         TDAOFactory::CampoInteiro(prD195, "BDCHAVE") == prChave;
         prD195->Next()) {
      TField* f = prD195->FindField("BDCODOBS");
      if (f && (f->IsNull() || f->AsInteger() <= 0)) {
        wOrdem = TDAOFactory::CampoInteiro(prD195, "BDORDEMOBS");
        wSemObs = true;
        break;
      }
    }
    if (!wSemObs) break;
    if (wAjustes)
      while (wAjustes->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(prChave), Variant(wOrdem)}))
        wAjustes->Delete();
    if (prD195->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(prChave), Variant(wOrdem)}))
      prD195->Delete();
    wDescartou = true;
  }
  if (wDescartou)
    Atencao("CT-e '" + GetNumeroCTe() + "': a observação que o plano estadual gera não é cadastrada nesta importação; "
            "o D195/D197 do documento não foi lançado.");
}

void TXMLImportCTe::SetDadosRetencao(bool prEntrada) {
  TImportacaoDeducaoPadrao* W = prEntrada ? ImportacaoDeducaoEnt : ImportacaoDeducaoSai;
  TDAOFactory* D = prEntrada ? DeducaoEntDAO : DeducaoSaiDAO;
  const int wChave = prEntrada ? FChaveNotaEnt : FChaveNotaSai;
  const TXMLX_Node* wTrib = FNodeCTe_imp ? PesquisaNodeDoc(FNodeCTe_imp, "infTribFed") : nullptr;
  if (!W || !D || wChave <= 0 || !wTrib) return;
  const Currency wINSS = MoedaCTe(wTrib, "vINSS");
  if (wINSS.Raw() <= 0) return;
  if (!prEntrada) ImportacaoLancamentoSaida->SetRetINSS(wINSS);
  // An exit written before (a document stored already) keeps its deduction.
  if (!prEntrada && FSaidaExistia) return;
  // The INSS base is the header's base.
  const Currency wBase = prEntrada ? ImportacaoLancamentoEntrada->GetVlrBC() : ImportacaoLancamentoSaida->GetVlrBC();
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(wChave);
  W->SetRetINSS(wINSS);
  W->SetModelo(TextoCTe(FNodeCTe_ide, "mod"));
  if (wBase.Raw() > 0) W->SetVlrBaseINSS(wBase);
  W->SetRegistro();
  if (W->GravaRegistro() && (D->GetState() == sdInsertDAO || D->GetState() == sdEditDAO)) D->Post();
}

void TXMLImportCTe::GeraParcelasAutomaticas() {
  if (FSomenteLeitura) return;
  TParcelasAutomaticasImportacao p;
  p.CodEmp = FCodEmp;
  p.LancaParcelaAuto = FLancaParcelaAuto;
  p.ManterParcelas = FManterParcelas;
  p.EscritorEntradas = ImportacaoLancamentoEntrada;
  p.Entradas = LancamentoEntradaDAO;
  p.EscritorSaidas = ImportacaoLancamentoSaida;
  p.TemSaidas = FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetSessaoImp() > 0;
  p.Status = FStatus;
  p.Gera();
}

void TXMLImportCTe::CriaLancamentosSimplesNacional() {
  if (!FSimplesNacional || !FLancamentoSaidaDAO) return;
  GeraBasesSNSaidasImportacao(FCodEmp, GetDataIniPeriodo(), GetDataFimPeriodo(), FLancamentoSaidaDAO->GetSessaoImp(),
                              GetInconsistenciasKVT(), FStatus);
}

void TXMLImportCTe::AdicionaChaveCarga(const std::string& prChaveNFe, int prOrdemD160, int prSessao) {
  if (!FChavesCarga) return;
  auto d = std::make_unique<TDadosChavesNFEOutrasInfo>();
  d->SetSessao(prSessao);
  d->SetCodEmp(FCodEmp);
  d->SetChave(FChaveNotaSai);
  d->SetOrdemD160(prOrdemD160);
  d->SetChaveNFE(prChaveNFe);
  d->SetChaveCTE(TChaveNFE::GetMask(GetNumeroCTe()));
  const std::string wLista = TStringListChavesNFEOutrasInfo::GetChaveLista(*d);
  if (FChavesCarga->AddDados(d)) FChavesCargaDoc.push_back(wLista);
}

void TXMLImportCTe::BuscarDadosCargaNFe() {
  if (!FChavesCarga || FChavesCarga->Count() == 0 || FSomenteLeitura || FRecusaBuscaCarga) return;
  const bool wAutomatica = FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
                           FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  if (wAutomatica) {
    if (!FImportaNFeReferenciada) return;
  } else if (MessageDlgKVT("Deseja buscar os dados da carga transportada a partir do site da NF-e?", mtConfirmation,
                           TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) != mrYes) {
    return;
  }
  if (!FFontePaginasNFe) {
    GetInconsistenciasKVT()->Add_Atencao(
        "Os dados da carga transportada não foram buscados: a consulta ao portal da NF-e não está disponível.", false,
        "", ciNenhum, nullptr);
    return;
  }
  // The exits' rows are in their session by now: the loader reaches them through managers of the
  // session tables of their own (the run's are children of flushed parents and show none of them).
  const int wSessao = FLancamentoSaidaDAO ? FLancamentoSaidaDAO->GetSessaoImp() : 0;
  TComponent wDono(nullptr);
  auto* wD162 = TOKA_EMP_TD162DOCFISMGR::CreateMGR(&wDono, true, false, true, true);
  wD162->SetSessaoImp(wSessao);
  auto* wCarTr = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(&wDono, true, false, true, true);
  wCarTr->SetSessaoImp(wSessao);
  TImportacaoMovSaiD160 wEscritorD160(&wDono);
  TImportacaoMovSaiD162 wEscritorD162(&wDono);
  wEscritorD162.SetDAOD162(wD162);
  wEscritorD162.SetImportacaoD160(&wEscritorD160);
  TImportacaoMovSaiCarTr wEscritorCarTr(&wDono);
  wEscritorCarTr.SetDAOCarTr(wCarTr);
  wEscritorCarTr.SetDAOTerceiro(TerceiroDAO);
  TCarregaDadosCargaTranportadaNFE c(Owner());
  c.SetInconsistencias(GetInconsistenciasKVT());
  c.SetListaChaves(FChavesCarga.get());
  c.SetImportacaoSped(FSpedICMS);
  c.SetImportacaoCarga(&wEscritorD162, &wEscritorCarTr);
  c.SetCaptchaManual(FQuebraCaptcha);
  c.SetCNPJEmpresa(FCNPJEmpresa);
  c.SetImportacaoPulvoKVT(FTipoImportacaoAutomatica == tiaPulvo);
  c.SetFontePaginas(FFontePaginasNFe);
  c.Execute();
}

}  // namespace escrita

#include "import/cte/uXMLImportCTe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/Observacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAICARTR.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "entries/taxes/uOKA_EMP_TMOV_IBSCBS.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"

namespace escrita {

namespace uXMLImportCTe_ {

bool OpcaoLigada(const Variant& prValor) {
  return !prValor.IsNull() && UpperCase(Trim(prValor.AsStringDef())) == "TRUE";
}

}  // namespace uXMLImportCTe_

using namespace uXMLImportCTe_;

TXMLImportCTe::TXMLImportCTe(TComponent* prOwner)
    : TXMLXImport(prOwner), FEditDataIni(new TEditData(this)), FEditDataFin(new TEditData(this)) {}

TXMLImportCTe::~TXMLImportCTe() {
  LiberaDAO();
  delete FCdsNotaCancelada;
  FCdsNotaCancelada = nullptr;
}

TDateTime TXMLImportCTe::GetDataIniPeriodo() const { return FEditDataIni ? FEditDataIni->GetData() : TDateTime(); }

TDateTime TXMLImportCTe::GetDataFimPeriodo() const { return FEditDataFin ? FEditDataFin->GetData() : TDateTime(); }

// ---- managers --------------------------------------------------------------------------------------

void TXMLImportCTe::LiberaDAO() {
  for (auto it = FCriados.rbegin(); it != FCriados.rend(); ++it) delete *it;
  FCriados.clear();
  LancamentoEntradaDAO = LancamentoEntradaCancDAO = nullptr;
  FLancamentoSaidaDAO = LancamentoSaidaCancDAO = LancamentoInutDAO = nullptr;
  LancamentoItemEntradaDAO = nullptr;
  LancamentoItemSaidaDAO = nullptr;
  NaturezaDAO = nullptr;
  TerceiroDAO = nullptr;
  Terceiro_RefDAO = nullptr;
  ParGerDAO = nullptr;
  VincModEspDAO = nullptr;
  D100EntDAO = nullptr;
  D100SaiDAO = nullptr;
  D130DAO = nullptr;
  D160DAO = nullptr;
  D162DAO = nullptr;
  ImpCadTerceiros = nullptr;
  ImportacaoLancamentoEntrada = nullptr;
  ImportacaoLancamentoSaida = nullptr;
  ImportacaoItemEntrada = nullptr;
  ImportacaoItemSaida = nullptr;
  ImportacaoD100Ent = nullptr;
  ImportacaoD100Sai = nullptr;
  ImportacaoD160Sai = nullptr;
  ImportacaoD162Sai = nullptr;
  SintegraCTRDAO = nullptr;
  SintegraCarTrDAO = nullptr;
  ImportacaoCarTrSai = nullptr;
  ImportacaoMovIBSCBSEnt = nullptr;
  ImportacaoMovIBSCBSSai = nullptr;
  ImportacaoAntecipacaoImposto = nullptr;
  ImportacaoAntecipacaoImpostoPR = nullptr;
  D195EntDAO = nullptr;
  D195SaiDAO = nullptr;
  ObservacaoDAO = nullptr;
  MovParEntDAO = nullptr;
  MovParSaiDAO = nullptr;
  DeducaoEntDAO = DeducaoSaiDAO = nullptr;
  ImportacaoDeducaoEnt = ImportacaoDeducaoSai = nullptr;
  FClassTrib.clear();
  FClassTribLida = false;
}

void TXMLImportCTe::ExecutaSqlAuxiliares() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  FCNPJEmpresa.clear();
  FNomeEmpresa.clear();
  FSpedICMS = FImportarCTeSai = false;
  FAntecipICMSCT = 2;
  FCalcAntICMS = false;
  FUFEmpresa.clear();
  // The company's data at the reference of the period's start (today's without a period).
  const TDateTime wRef = GetDataIniPeriodo().Value > 0 ? GetDataIniPeriodo() : Now();
  TTextoSQL w("SELECT SP.BDCNPJEMP, SP.BDNOMEMP, SP.BDCODCONFICMSSPED, SP.BDIMPORTARCTESAI, SP.BDANTECIPICMSCT, "
              "SP.BDSIGLAUF FROM SP_CONSULTAEMPRESAS_SIS(");
  w << YearOf(wRef) * 100 + MonthOf(wRef) << ", " << FCodEmp << ", NULL) SP";
  const auto l = c.ConsultaSQL(w.Texto());
  if (!l.empty()) {
    FCNPJEmpresa = SoNumeros(l[0][0].AsStringDef());
    FNomeEmpresa = Trim(l[0][1].AsStringDef());
    FSpedICMS = !l[0][2].IsNull() && l[0][2].AsInteger() >= 1;
    FImportarCTeSai = OpcaoLigada(l[0][3]);
    // Without the option the company computes no anticipation of transport documents.
    FAntecipICMSCT = l[0][4].IsNull() ? 2 : l[0][4].AsInteger();
    FUFEmpresa = UpperCase(Trim(l[0][5].AsStringDef()));
  }
  if (FAntecipICMSCT != 2) {
    TTextoSQL a("SELECT BDCALCANTICMS FROM VW_OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
    a << FCodEmp;
    const auto r = c.ConsultaSQL(a.Texto());
    FCalcAntICMS = !r.empty() && OpcaoLigada(r[0][0]);
  }
  FLancaParcelaAuto = FManterParcelas = FSimplesNacional = false;
  {
    TTextoSQL e("SELECT BDLANCAPARCELAAUTO, BDMANTERPARCELAS, BDCODENQFED FROM TEMPRESAS WHERE BDCODEMP = ");
    e << FCodEmp;
    const auto r = c.ConsultaSQL(e.Texto());
    if (!r.empty()) {
      FLancaParcelaAuto = OpcaoLigada(r[0][0]);
      FManterParcelas = OpcaoLigada(r[0][1]);
      const int wEnq = r[0][2].IsNull() ? 0 : r[0][2].AsInteger();
      FSimplesNacional = wEnq == 1 || wEnq == 2;
    }
  }
  FEntNaoImpCTeTom = false;
  if (FAcoesInconsistencia && FAcoesInconsistencia->Active() && FAcoesInconsistencia->RecordCount() > 0)
    if (TField* f = FAcoesInconsistencia->FindField("BDENTNAOIMPCTETOM")) FEntNaoImpCTeTom = OpcaoLigada(f->AsVariant());
  FImportaNFeReferenciada = false;
  if (FAcoesInconsistencia && FAcoesInconsistencia->Active() && FAcoesInconsistencia->RecordCount() > 0)
    if (TField* f = FAcoesInconsistencia->FindField("BDIMPNFEREFER")) FImportaNFeReferenciada = OpcaoLigada(f->AsVariant());
  FCTeSemCidEnt = FCTeSemCidSai = false;
  if (FAcoesInconsistencia && FAcoesInconsistencia->Active() && FAcoesInconsistencia->RecordCount() > 0) {
    if (TField* f = FAcoesInconsistencia->FindField("BDCTESEMCIDENT")) FCTeSemCidEnt = OpcaoLigada(f->AsVariant());
    if (TField* f = FAcoesInconsistencia->FindField("BDCTESEMCIDSAI")) FCTeSemCidSai = OpcaoLigada(f->AsVariant());
  }
}

void TXMLImportCTe::CriaDAO() {
  LiberaDAO();
  const bool wPulvo = FTipoImportacaoAutomatica == tiaPulvo;
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  // Participants, staged until the review; their per-reference rows below them.
  TerceiroDAO = wGuarda(CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro")));
  TerceiroDAO->CommandText("select * from TTERCEIRO");
  Terceiro_RefDAO = TTERCEIRO_REFMGR::CreateMgr(TerceiroDAO, true, true);
  TerceiroDAO->AddAggregateDAO(Terceiro_RefDAO);
  Terceiro_RefDAO->SetMasterFields("BDCODTER");
  ParGerDAO = wGuarda(TTPARGERMGR::CreateMgr(this));
  VincModEspDAO = wGuarda(TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false));
  VincModEspDAO->GetConsulta();
  ImpCadTerceiros = wGuarda(new TImportacaoCadTerceiros(this));
  ImpCadTerceiros->FDAOTerceiro = TerceiroDAO;
  ImpCadTerceiros->FDAOTerceiro_Ref = Terceiro_RefDAO;
  ImpCadTerceiros->FAvisaCorte = [this](const std::string& m) { Atencao(m, std::to_string(FIDPulvo)); };

  // Entries: import mode on the physical table; lock window from the screen's dates.
  LancamentoEntradaDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  LancamentoEntradaDAO->SetImportacaoPulvoKVT(wPulvo);
  LancamentoEntradaDAO->SetIsPulvoKVT(wPulvo);
  {
    TDateTime wIni = GetDataIniPeriodo();
    if (FDataRefEnt.Value > 0 && wIni.Value > FDataRefEnt.Value) wIni = FDataRefEnt;
    LancamentoEntradaDAO->SetDataIniBloqueio(wIni);
    LancamentoEntradaDAO->SetDataFimBloqueio(GetDataFimPeriodo());
  }
  LancamentoEntradaCancDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  LancamentoEntradaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada cancelados");

  // Exits: the run's import session, flushed in packets.
  FLancamentoSaidaDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  FLancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(FPacoteSaidas);
  FLancamentoSaidaDAO->SetImportacaoPulvoKVT(wPulvo);
  FLancamentoSaidaDAO->SetIsPulvoKVT(wPulvo);
  LancamentoSaidaCancDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  LancamentoSaidaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída cancelados");
  LancamentoSaidaCancDAO->FGravarImportacaoTmpNaBase = false;
  LancamentoEntradaDAO->SetSessaoCanc(LancamentoSaidaCancDAO->GetSessaoImp());
  LancamentoInutDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  LancamentoInutDAO->SetDescricaoTreeViewImportacao("Lançamentos inutilizados");
  // The run's cities: the transport registers name theirs by IBGE code.
  LancamentoEntradaDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  FLancamentoSaidaDAO->SetDAONotasExistentes(Variant(FCodEmp), "");

  // The run's cancellations and voided ranges.
  delete FCdsNotaCancelada;
  FCdsNotaCancelada = new TClientDataSet(nullptr);
  FCdsNotaCancelada->AddFieldDef("BDSESSAO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdCHAVENFE", ftString, 100);
  FCdsNotaCancelada->AddFieldDef("bdDATACANC", ftDateTime);
  FCdsNotaCancelada->AddFieldDef("bdNOMEARQUIVO", ftString, 255);
  FCdsNotaCancelada->AddFieldDef("bdMODELO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdSERIE", ftString, 6);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCINI", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCFIM", ftInteger);
  FCdsNotaCancelada->AddFieldDef("BDIDPULVO", ftInteger);
  FCdsNotaCancelada->CreateDataSet();

  // Header writers.
  ImportacaoLancamentoEntrada = wGuarda(new TImportacaoLancamentoEntrada(this));
  ImportacaoLancamentoEntrada->SetDAOLancamento(LancamentoEntradaDAO);
  ImportacaoLancamentoEntrada->SetDAOTerceiro(TerceiroDAO);
  ImportacaoLancamentoEntrada->SetInconsistencias(GetInconsistenciasKVT());
  ImportacaoLancamentoSaida = wGuarda(new TImportacaoLancamentoSaida(this));
  ImportacaoLancamentoSaida->SetDAOLancamento(FLancamentoSaidaDAO);
  ImportacaoLancamentoSaida->SetDAOTerceiro(TerceiroDAO);
  ImportacaoLancamentoSaida->SetInconsistencias(GetInconsistenciasKVT());

  // Item lines of both sides (the exits' in the session) and the natures the item writers read.
  NaturezaDAO = wGuarda(TNaturezaOperacaoMGR::CreateMGR(this, false));
  NaturezaDAO->CommandText("select * from OKA_BASE_TNATOP");
  LancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(LancamentoItemEntradaDAO);
  LancamentoItemEntradaDAO->SetDAONaturezaOperacao(NaturezaDAO);
  LancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(LancamentoItemSaidaDAO);
  LancamentoItemSaidaDAO->SetDAONaturezaOperacao(NaturezaDAO);
  ImportacaoItemEntrada = wGuarda(new TImportacaoItemLancamentoEntrada(this));
  ImportacaoItemEntrada->SetDAOItem(LancamentoItemEntradaDAO);
  ImportacaoItemEntrada->SetDAOLancPadrao(LancamentoEntradaDAO);
  ImportacaoItemSaida = wGuarda(new TImportacaoItemLancamentoSaida(this));
  ImportacaoItemSaida->SetDAOItem(LancamentoItemSaidaDAO);
  ImportacaoItemSaida->SetDAOLancPadrao(FLancamentoSaidaDAO);

  // D100 of entries (import mode) and of exits (session) with the exits' D130, D160 and D162.
  D100EntDAO = TOKA_EMP_TD100ENTMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(D100EntDAO);
  D100SaiDAO = TOKA_EMP_TD100SAIMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  D130DAO = D100SaiDAO->GetDAOComplConhecRodCargas();
  D160DAO = D100SaiDAO->GetDAOD160CargaTrans();
  D162DAO = D160DAO ? D160DAO->GetDAOD162() : nullptr;
  FLancamentoSaidaDAO->AddAggregateDAO(D100SaiDAO);
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{D130DAO, D160DAO, D162DAO})
    if (d) FLancamentoSaidaDAO->AddAggregateDAO(d);
  // Anticipation rows of the entries' items.
  {
    auto* a = TOKA_EMP_TMOVENTANTIMPMGR::CreateMgr(LancamentoItemEntradaDAO, true, true);
    LancamentoItemEntradaDAO->AddAggregateDAO(a);
    LancamentoItemEntradaDAO->SetOKA_EMP_TMOVENTANTIMPMGR(a);
    ImportacaoAntecipacaoImposto = wGuarda(new TImportacaoAntecipacaoImposto(this));
    ImportacaoAntecipacaoImposto->SetDAOAntImposto(a);
    auto* pr = TOKA_EMP_TMOVENTANTPRMGR::CreateMgr(LancamentoItemEntradaDAO, true, false, true);
    LancamentoItemEntradaDAO->AddAggregateDAO(pr);
    LancamentoItemEntradaDAO->SetAntecipacaoPR(pr);
    ImportacaoAntecipacaoImpostoPR = wGuarda(new TImportacaoAntecipacaoPR(this));
    ImportacaoAntecipacaoImpostoPR->SetDAOAntecipacao(pr);
  }
  // IBS/CBS rows: the entries' below their items, the exits' in the session with their header.
  ImportacaoMovIBSCBSEnt = wGuarda(new TImportacaoMovIBSCBSEnt(this));
  {
    auto* d = TOKA_EMP_TMOVENT_IBSCBSMGR::CreateMgr(LancamentoItemEntradaDAO, true, true, false);
    LancamentoItemEntradaDAO->AddAggregateDAO(d);
    ImportacaoMovIBSCBSEnt->SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(d);
  }
  ImportacaoMovIBSCBSSai = wGuarda(new TImportacaoMovIBSCBSSai(this));
  {
    auto* d = TOKA_EMP_TMOVSAI_IBSCBSMGR::CreateMgr(FLancamentoSaidaDAO, true, true, false);
    FLancamentoSaidaDAO->AddAggregateDAO(d);
    ImportacaoMovIBSCBSSai->SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(d);
  }
  // Sintegra transport data of the exits and their carried goods (session).
  SintegraCTRDAO = FLancamentoSaidaDAO->GetDAOConhecimentoTransporteSintegra();
  if (SintegraCTRDAO) {
    const auto& a = FLancamentoSaidaDAO->GetAggregates();
    if (std::find(a.begin(), a.end(), SintegraCTRDAO) == a.end()) FLancamentoSaidaDAO->AddAggregateDAO(SintegraCTRDAO);
  }
  SintegraCarTrDAO = TOKA_EMP_TMOVSAICARTRMGR::CreateMgr(FLancamentoSaidaDAO, true, false, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(SintegraCarTrDAO);
  ImportacaoCarTrSai = wGuarda(new TImportacaoMovSaiCarTr(this));
  ImportacaoCarTrSai->SetDAOCarTr(SintegraCarTrDAO);
  ImportacaoCarTrSai->SetDAOLancPadrao(FLancamentoSaidaDAO);
  ImportacaoCarTrSai->SetDAOTerceiro(TerceiroDAO);
  // The exit's session rows carry the session of their header.
  for (TDAOFactory* d : FLancamentoSaidaDAO->GetAggregates())
    if (d->GetHugeFileForTpIntegracao()) d->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  ImportacaoD100Ent = wGuarda(new TImportacaoD100Ent(this));
  ImportacaoD100Ent->SetDAOD100(D100EntDAO);
  ImportacaoD100Ent->SetDAOLancPadrao(LancamentoEntradaDAO);
  ImportacaoD100Sai = wGuarda(new TImportacaoD100Sai(this));
  ImportacaoD100Sai->SetDAOD100(D100SaiDAO);
  ImportacaoD100Sai->SetDAOLancPadrao(FLancamentoSaidaDAO);
  ImportacaoD160Sai = wGuarda(new TImportacaoMovSaiD160(this));
  ImportacaoD160Sai->SetDAOD160(D160DAO);
  ImportacaoD160Sai->SetDAOLancPadrao(FLancamentoSaidaDAO);
  ImportacaoD160Sai->SetDAOTerceiro(TerceiroDAO);
  ImportacaoD162Sai = wGuarda(new TImportacaoMovSaiD162(this));
  ImportacaoD162Sai->SetDAOD162(D162DAO);
  ImportacaoD162Sai->SetImportacaoD160(ImportacaoD160Sai);
  CriaDAOComplementos();
}

// ---- batches ---------------------------------------------------------------------------------------

void TXMLImportCTe::CheckWriteLancamentoSaida(bool prForce) {
  if (!prForce) ++FContSaidas;
  if (!FLancamentoSaidaDAO) return;
  if (!prForce && FContSaidas < FLancamentoSaidaDAO->GetPacketRecords()) return;
  AddLogProcesso("Checkwrite Saídas");
  FContSaidas = 0;
  std::vector<TDAOFactory*> wFilhos;
  for (TDAOFactory* f : FLancamentoSaidaDAO->GetAggregates())
    if (f->GetHugeFileForTpIntegracao()) wFilhos.push_back(f);
  FLancamentoSaidaDAO->CommitRetanning();
  for (TDAOFactory* f : wFilhos) f->CommitRetanning();
  for (TDAOFactory* f : wFilhos) f->pLimparDao();
  FLancamentoSaidaDAO->pLimparDao();
  GravaPlanilhaSNDebitoSessao(PlanilhaSNDebDAO);
}

// ---- run -------------------------------------------------------------------------------------------

std::string TXMLImportCTe::NomeSemPasta() const { return std::filesystem::path(FNomeArquivo).filename().string(); }

void TXMLImportCTe::Atencao(const std::string& prMensagem, const std::string& prChave) {
  nlohmann::json j;
  j["Arquivo"] = FNomeArquivo;
  GetInconsistenciasKVT()->Add_Atencao(prMensagem, false, prChave, ciNenhum, &j);
}

void TXMLImportCTe::ImportaArquivos() {
  TXMLXImport::ImportaArquivos();
  AddLogProcesso("Iniciou importação do XML (CT-e) na empresa " + std::to_string(FCodEmp));
  TfrStatusProcesso* wStatusProprio = nullptr;
  struct TLimpeza {
    TXMLImportCTe* I;
    TfrStatusProcesso*& S;
    ~TLimpeza() {
      if (S && I->FStatus == S) I->FStatus = nullptr;
      I->FNodeCTe_infCte = I->FNodeCTe_ide = I->FNodeCTe_emit = I->FNodeCTe_rem = I->FNodeCTe_dest = nullptr;
      I->FNodeCTe_exped = I->FNodeCTe_receb = I->FNodeCTe_toma = I->FNodeCTe_vPrest = I->FNodeCTe_imp = nullptr;
      I->FNodeCTe_ICMS00 = I->FNodeCTe_infCTeNorm = I->FNodeCTe_infCarga = I->FNodeCTe_infProt = nullptr;
      I->FNodeCTe_total = nullptr;
      I->FNodeBPe_infBPe = nullptr;
      delete S;
      I->AddLogProcesso("Finalizando importação");
    }
  } wLimpeza{this, wStatusProprio};
  if (!FStatus) {
    FStatus = wStatusProprio = TfrStatusProcesso::createStatusProcess(Owner(), tspDoubleProgressCancel);
    FStatus->setProcessCaption("Carregando arquivos XML, aguarde...");
  }
  ExecutaSqlAuxiliares();
  FArquivosLidos = 0;
  FContSaidas = 0;
  FChavesCarga = std::make_unique<TStringListChavesNFEOutrasInfo>();
  if (FCriaNodos) {
    AddLogProcesso("CriaDAO");
    CriaDAO();
  }
  FZeraCancelada = ParGerDAO && ParGerDAO->GetZERANFCANCELADA();
  FApenasProtocolada = ParGerDAO && ParGerDAO->GetAPENASPROTOCOLADA();
  AddLogProcesso("Iniciou loop com XMLs, passando de arquivo a arquivo");
  FCancelado = false;
  for (size_t i = 0; i < FListaArquivos.size(); ++i)
    if (!ImportaArquivo(i)) {
      FCancelado = FStatus && FStatus->getCancel();
      break;
    }
  AddLogProcesso("Finalizou loop com XMLs");
  if (FSomenteLeitura || FCancelado) return;
  SetDadosNotasCanceladas();
  CheckWrite();
  BuscarDadosCargaNFe();
  GeraParcelasAutomaticas();
  LiberaXMLDoc();
  SetDadosFinais();
}

bool TXMLImportCTe::ImportaArquivo(size_t prIndice) {
  TArquivoImportacaoCTe& wArq = FListaArquivos[prIndice];
  ++FArquivosLidos;
  FNomeArquivo = wArq.Arquivo;
  FIDPulvo = FTipoImportacaoAutomatica == tiaPulvo ? wArq.IDPulvo : 0;
  FIsSimplificado = false;
  FNodeCTe_infCte = nullptr;
  FNodeBPe_infBPe = nullptr;
  if (FStatus && FStatus->getCancel()) return false;
  if (FStatus) {
    FStatus->setPrimaryStatusLabel("Arquivo(s): " + std::to_string(FArquivosLidos) + "  /" +
                                   std::to_string(FListaArquivos.size()));
    FStatus->setPrimaryStatusProgress(FArquivosLidos * 100 / static_cast<int>(FListaArquivos.size()));
  }
  FEscritos.clear();
  FEscritosIBSCBS.clear();
  FChavesCargaDoc.clear();
  try {
    TXMLX_Doc* wDoc = XMLDoc();
    wDoc->SetIgnoreDecode(FTipoImportacaoAutomatica == tiaPulvo);
    if (!wDoc->LoadFromFileSeAbrir(FNomeArquivo)) {
      GetInconsistenciasKVT()->Add_Atencao(
          NomeSemPasta() + ": arquivo não encontrado, verifique se o existe ou está acessível.", false, "", ciNenhum,
          nullptr);
      return true;
    }
    auto wPrimeiro = [wDoc](const char* prNome) -> TXMLX_Node* {
      auto l = wDoc->GetListNodes(prNome);
      return l.empty() ? nullptr : l.front();
    };
    // Events first: a file holding an event and its document is an event.
    for (const char* wTag : {"procCancCTe", "procEventoCTe", "retCancCTe", "eventoCTe"})
      if (TXMLX_Node* n = wPrimeiro(wTag)) {
        AddLogProcesso(std::string("Tag: ") + wTag);
        const std::string k = ExtraiDadosNotaCancelada(n);
        if (!k.empty() && FTipoImportacaoAutomatica != tiaPulvo) wArq.ChaveAcesso = TChaveNFE::SemSinais(k);
        return true;
      }
    if (TXMLX_Node* n = wPrimeiro("infCte")) {
      // A CT-e of the homologation environment has no fiscal value: refused whole, nothing stored.
      if (const TXMLX_Node* ide = n->GetChildByName("ide"); ide && Trim(ide->GetNodeValueByName_Str("tpAmb")) == "2") {
        const TXMLX_Node* a = n->AttributeByName("Id");
        Atencao("CT-e não importado: " + NomeSemPasta() + " é de homologação (tpAmb 2), sem valor fiscal; chave " +
                TChaveNFE::DoId(a ? a->FValue : std::string()));
        return true;
      }
      FNodeCTe_infCte = n;
      ExtraiDados();
      if (FTipoImportacaoAutomatica != tiaPulvo && !GetNumeroCTe().empty()) wArq.ChaveAcesso = GetNumeroCTe();
      return true;
    }
    if (TXMLX_Node* n = wPrimeiro("infInut")) {
      SetDadosNFInutilizadas(n);
      return true;
    }
    if (wPrimeiro("infBPe")) {
      const TXMLX_Node* ide = wPrimeiro("ide");
      if (ide && Trim(ide->GetNodeValueByName_Str("tpAmb")) == "2") {
        Atencao(NomeSemPasta() + ": a identificação do ambiente do BP-e (2) é diferente do tipo 1 - produção");
        return true;
      }
      FNodeBPe_infBPe = wPrimeiro("infBPe");
      ExtraiDadosBPe();
      if (FTipoImportacaoAutomatica != tiaPulvo && !GetNumeroBPe().empty()) wArq.ChaveAcesso = GetNumeroBPe();
      return true;
    }
    if (TXMLX_Node* n = wPrimeiro("bpeProc")) {
      ExtraiDadosNotaCancelada(n);
      return true;
    }
    Atencao(NomeSemPasta() + ": não possui a tag <infBPe>");
  } catch (const Exception& e) {
    // Nothing of a document that could not be read stays.
    DesfazDocumento();
    nlohmann::json j;
    j["Arquivo"] = FNomeArquivo;
    GetInconsistenciasKVT()->Add_Erro(NomeSemPasta() + ": não pode ser importado pois está num formato fora do padrão!",
                                      false, "", ciNenhum, &j);
    AddLogProcesso("Erro: " + e.Message());
  }
  FEscritos.clear();
  return true;
}

// ---- review ----------------------------------------------------------------------------------------

bool TXMLImportCTe::ExisteRegistroParaImportar() {
  auto Qtd = [](TDAOFactory* d) { return d ? d->RecordCount() : 0; };
  int wSaidas = Qtd(FLancamentoSaidaDAO);
  if (FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetHugeFileForTpIntegracao()) {
    TTextoSQL w("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
    w << FLancamentoSaidaDAO->GetSessaoImp();
    wSaidas += static_cast<int>(TConexaoBanco::Atual().ValorSQL(w.Texto()).AsInt64Def());
  }
  return (TerceiroDAO && TerceiroDAO->GetQtdPendentes() > 0) || Qtd(LancamentoEntradaDAO) > 0 ||
         Qtd(LancamentoEntradaCancDAO) > 0 || wSaidas > 0 || Qtd(LancamentoSaidaCancDAO) > 0 ||
         Qtd(LancamentoInutDAO) > 0;
}

std::vector<TDAOFactory*> TXMLImportCTe::PreencheListaDao() {
  std::vector<TDAOFactory*> r;
  if (TerceiroDAO) r.push_back(TerceiroDAO);
  if (LancamentoEntradaDAO) r.push_back(LancamentoEntradaDAO);
  if (FLancamentoSaidaDAO) r.push_back(FLancamentoSaidaDAO);
  if (PlanilhaSNDebDAO && PlanilhaSNDebDAO->Active() && !PlanilhaSNDebDAO->IsEmpty()) r.push_back(PlanilhaSNDebDAO);
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{LancamentoEntradaCancDAO, LancamentoSaidaCancDAO, LancamentoInutDAO})
    if (d && !d->IsEmpty()) r.push_back(d);
  return r;
}

void TXMLImportCTe::ChamaProcessoTreeView() {
  if (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaTrovo && FStatus) FStatus->Finalize();
  const std::vector<TDAOFactory*> wLista = PreencheListaDao();
  std::vector<TComponent*> wDAOs(wLista.begin(), wLista.end());
  // Nine slots: company, -, start date, end date, -, -, inconsistencies, -, the importer.
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  std::vector<TObjetoTela> wObjetos = {TObjetoTela::Inteiro(FCodEmp), Vazio, TObjetoTela(FEditDataIni),
                                       TObjetoTela(FEditDataFin), Vazio, Vazio,
                                       TObjetoTela(GetInconsistenciasKVT()), Vazio, TObjetoTela(this)};
  TComponent* wDono = Owner() && Owner()->Owner() ? Owner()->Owner() : Owner();
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoCTeTreeView", wDono, wDAOs, wObjetos,
                                              wDAOs.empty() ? nullptr : wDAOs.front());
}

void TXMLImportCTe::SetDadosFinais() {
  if (FSomenteLeitura || !FCriaNodos) return;
  CancelarInutilizarLancamentos();
  TConexaoBanco& con = TConexaoBanco::Atual();
  if (FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetSessaoImp() > 0) {
    TTextoSQL w("EXECUTE PROCEDURE SP_ELIMINA_DUPLICIDADE_IMP(");
    w << FLancamentoSaidaDAO->GetSessaoImp() << ", 'SAI', 'FALSE')";
    con.ExecSQL(w.Texto());
  }
  CriaLancamentosSimplesNacional();
}

void TXMLImportCTe::ReChaveiaParticipantesSaidas(TDAOFactory* prParticipantes) {
  if (!prParticipantes || !FLancamentoSaidaDAO || FLancamentoSaidaDAO->GetSessaoImp() <= 0) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  const int wSessao = FLancamentoSaidaDAO->GetSessaoImp();
  TTextoSQL q("SELECT BDCODEMP, BDCHAVE, BDCODTER FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
  q << wSessao << " AND BDALTCODTER = 1 AND BDCODTER IS NOT NULL";
  for (const auto& l : con.ConsultaSQL(q.Texto())) {
    int wNova = 0;
    if (!prParticipantes->GetChaveImportacao(l[2].AsStringDef(), wNova) || wNova <= 0) continue;
    TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDALTCODTER = 0, BDCODTER = ");
    u << wNova << " WHERE BDSESSAO = " << wSessao << " AND BDCODEMP = " << l[0].AsInteger()
      << " AND BDCHAVE = " << l[1].AsInteger();
    con.ExecSQL(u.Texto());
  }
}

}  // namespace escrita

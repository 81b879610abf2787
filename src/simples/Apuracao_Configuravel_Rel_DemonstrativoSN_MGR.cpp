#include "simples/Apuracao_Configuravel_Rel_DemonstrativoSN_MGR.h"

#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"

namespace escrita {

namespace demonstrativo_sn_mgr {
TSimplesNacionalMGR::TLeitorFolhaMesPassado& Leitor() {
  static TSimplesNacionalMGR::TLeitorFolhaMesPassado w;
  return w;
}
double Numero(const Variant& v) {
  if (v.IsNull()) return 0.0;
  try {
    return v.AsFloat();
  } catch (const std::exception&) {
    return 0.0;
  }
}
}  // namespace demonstrativo_sn_mgr

void TSimplesNacionalMGR::SetLeitorFolhaPagMesPassado(TLeitorFolhaMesPassado prLeitor) {
  demonstrativo_sn_mgr::Leitor() = std::move(prLeitor);
}

bool TSimplesNacionalMGR::GetFolhaPagMesPassado(int prEmpresa, int prReferencia) {
  return demonstrativo_sn_mgr::Leitor() ? demonstrativo_sn_mgr::Leitor()(prEmpresa, prReferencia) : false;
}

TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::~TApuracao_Configuravel_Rel_DemonstrativoSN_MGR() {
  delete FRelConf;
  FRelConf = nullptr;
}

TApuracao_Configuravel_Rel_DemonstrativoSN_MGR* TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::CreateMgr(
    TComponent* prOwner) {
  return CriaDAO<TApuracao_Configuravel_Rel_DemonstrativoSN_MGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable,
                                                                 "");
}

bool TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::Inicializa() {
  TApuracao_Configuravel_Padrao_YK_DBMGR::Inicializa();
  wEmpresaMgr = nullptr;
  FClientDataSetComprasMensais = FClientDataSetVendasSerMensais = FClientDataSetValorAdicionado = nullptr;
  FClientDataSetExcCompras = FClientDataSetFatorR = nullptr;
  FStatusProgresso = nullptr;
  FRefInicial = FRefFinal = nullptr;
  FRefAtu = 0;
  FDataIni.clear();
  FDataFim.clear();
  return true;
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::iniciaComponentes() {
  delete FRelConf;
  FRelConf = TOKA_REL_RELATORIO_CONF::CreateMgr(nullptr, true);
  TClientDataSet** wConjuntos[] = {&FClientDataSetComprasMensais, &FClientDataSetVendasSerMensais,
                                   &FClientDataSetValorAdicionado, &FClientDataSetExcCompras, &FClientDataSetFatorR};
  for (TClientDataSet** c : wConjuntos) {
    delete *c;
    *c = new TClientDataSet(this);
  }
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetCampoClientDataSet(TComponent* prDataSource) {
  for (TClientDataSet* c : {FClientDataSetComprasMensais, FClientDataSetVendasSerMensais, FClientDataSetValorAdicionado,
                            FClientDataSetExcCompras, FClientDataSetFatorR}) {
    if (c == nullptr) continue;
    c->Close();
    c->ClearFieldDefs();
    c->ClearIndexDefs();
    c->AddFieldDef("BDCODEMP", ftInteger);
    c->AddFieldDef("BDDESCRICAO", ftString, 50);
    c->AddFieldDef("BDVALOR", ftCurrency);
    c->AddFieldDef("BDREFERENCIA", ftString, 6);
    c->AddFieldDef("BDCAMPO", ftInteger);
    c->CreateDataSet();
    c->SetIndexFieldNames("BDCODEMP;BDCAMPO;BDREFERENCIA");
    c->SetMasterSource(prDataSource);
    c->SetMasterFields("BDCODEMP");
  }
}

int TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::GetRefInicial() const {
  return FRefInicial ? FRefInicial->GetData_AnoMesBD() : 0;
}
int TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::GetRefFinal() const {
  return FRefFinal ? FRefFinal->GetData_AnoMesBD() : 0;
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDORDEM";
  FCampoConfiguracao = "BDCODPLACONSCONF";
  FCampoQuadro = "BDCODQPLACONSCONF";
  FTabelaFormula = "TCONFCONSFORM";
  FTabelaQuadro = "TPLANOCONSCONF_Q";
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetCriaParser() { FParser = new TParserYK(FOwner); }

std::vector<TObjetoTela> TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::GetObjCarregaForm() {
  return {TObjetoTela(FEmpresa), TObjetoTela(FPlanoConfiguracao), TObjetoTela(FDescPlanoConfiguracao)};
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetCarregaFormulas() {
  FSQL = "SELECT f.*, q.bdDESCRICAO AS bdQUADRODESC, q.bdCLASSIFICACAO FROM " + FTabelaFormula +
         " f LEFT OUTER JOIN TPLANOCONSCONF_Q q ON (q.bdCODSIS = f.bdCODSIS AND q.bdCODPLACONSCONF = f.bdCODPLACONSCONF "
         "AND q.bdCODQPLACONSCONF = f.bdCODQPLACONSCONF) WHERE f." + FCampoConfiguracao + " = " +
         std::to_string(GetCodigoPlano());
  if (GetFiltroQuadro() > 0) FSQL += " AND f." + FCampoQuadro + " = " + std::to_string(GetFiltroQuadro());
  FSQL += " ORDER BY f." + FCampoSequencial;
  FParser->FDAOFormulas->CommandText(FSQL, eaOpen);
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetCarregaFormulasCompletaCalculo() {
  if (FCampoFormula.empty()) {
    DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
    return;
  }
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::LimpaTabela() {
  if (FRelConf == nullptr) iniciaComponentes();
  FRelConf->LimpaTabela();
  FRelConf->NomeCampoOrdem = FCampoSequencial;
  FRelConf->NomeCampoDescricao = "BDDESCRICAO";
  FRelConf->CodigoQuadro = FCampoQuadro;
  FRelConf->CodigoConfiguracao = FCampoConfiguracao;
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::GravaResult() {
  int wMatriz = 0;
  if (wEmpresaMgr && wEmpresaMgr->Active() && !wEmpresaMgr->Eof() && !wEmpresaMgr->IsEmpty())
    wMatriz = wEmpresaMgr->FN("BDCODMATRIZ").AsInteger();
  if (wMatriz == 0) wMatriz = FEmpAtu;
  FRelConf->GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, FParser->FDAOFormulas, FValCampo, wMatriz,
                      std::to_string(FNumCampo));
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::CompletaCalculo() { FRelConf->CompletaGravaracao(); }

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::SetFinalizaBarra() {
  if (FStatusProgresso) FStatusProgresso->Finalize();
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::Calcular() {
  if (auto* wParser = dynamic_cast<TParserYK*>(FParser))
    wParser->SetSNFolhaPagMesPassado(TSimplesNacionalMGR::GetFolhaPagMesPassado(FEmpAtu, FRefAtu));
  TSQLMGR* wFormulas = FParser->FDAOFormulas;
  const int wRefIni = GetRefInicial();
  for (wFormulas->First(); !wFormulas->Eof(); wFormulas->Next()) {
    std::string wInicio = FDataIni;
    int wPer = FPerApu;
    double wValor = 0;
    const std::string wFormula = wFormulas->FN(FCampoFormula).AsString();
    const int wQuadro = wFormulas->FN(FCampoQuadro).AsInteger();
    const int wItem = StrToIntDef(Trim(wFormulas->FN("BDNUMITEM").AsString()), 0);
    if (wQuadro == 3 || (wQuadro == 4 && (wItem == 1 || wItem == 3))) {
      wInicio = "01/01/" + std::to_string(wRefIni / 100);
      wPer = 10;
    }
    if (wQuadro == 5) {
      wInicio = PrimeiroDiaRefBarras(GetDecMesRef(wRefIni, 12));
      for (int k = 1; k <= 12; ++k)
        wValor += demonstrativo_sn_mgr::Numero(FParser->Execute(wFormula, FEmpAtu, std::to_string(GetDecMesRef(FRefAtu, k)),
                                                                wInicio, FDataFim, FPerApu, FWhereEmp, ""));
    }
    FValCampo = Variant(wValor);
    if (wValor == 0)
      FValCampo = FParser->Execute(wFormula, FEmpAtu, std::to_string(FRefAtu), wInicio, FDataFim, wPer, FWhereEmp, "");
    FNumCampo = wFormulas->FN(FCampoSequencial).AsInteger();
    FDescricao = wFormulas->FN("BDDESCRICAO").AsString();
    GravaResult();
  }
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::PreencheConjuntos(int prMatriz, int prUltimaRef) {
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("SELECT s.bdCODEMP FROM OKA_EMP_TSIMPLESNACIONAL s LEFT OUTER JOIN TDARFPADRAO d ON (d.bdCODEMP = "
                 "s.bdCODEMP AND d.bdCHAVEDARF = s.bdCHAVEDARF) WHERE UPPER(d.bdOBS) LIKE '%FATOR%' AND s.bdCODEMP = " +
                     std::to_string(prMatriz) + " AND s.bdREFERENCIA = " + std::to_string(prUltimaRef),
                 eaOpen);
  const bool wFatorR = !w->IsEmpty();
  w->CommandText(" select C.BDCODMATRIZ BDCODEMP, C.BDCODPLACONSCONF,C.BDCODQPLACONSCONF,C.BDDESCRICAO,C.BDREF,C.BDVALOR, "
                 "C.BDCODMATRIZ, C.BDORDENACAO from OKA_REL_CONS_ANUAL_CONF C WHERE C.BDCODMATRIZ = " +
                     std::to_string(prMatriz),
                 eaOpen);
  for (w->First(); !w->Eof(); w->Next()) {
    TClientDataSet* c = nullptr;
    switch (w->FN("BDCODQPLACONSCONF").AsInteger()) {
      case 1: c = FClientDataSetComprasMensais; break;
      case 2: c = FClientDataSetVendasSerMensais; break;
      case 3: c = FClientDataSetValorAdicionado; break;
      case 4: c = FClientDataSetExcCompras; break;
      case 5: c = wFatorR ? FClientDataSetFatorR : nullptr; break;
      default: break;
    }
    if (c == nullptr || !c->Active()) continue;
    const int wCampo = StrToIntDef(w->FN("BDORDENACAO").AsString(), 0);
    const std::string wRef = std::to_string(w->FN("BDREF").AsInteger());
    if (c->FindKey({Variant(prMatriz), Variant(wCampo), Variant(wRef)})) {
      c->Edit();
    } else {
      c->Append();
      c->SetValue("BDVALOR", Variant(Currency()));
    }
    c->SetValue("BDCODEMP", Variant(prMatriz));
    c->SetValue("BDDESCRICAO", Variant(Copy(w->FN("BDDESCRICAO").AsString(), 1, 50)));
    c->SetValue("BDREFERENCIA", Variant(wRef));
    c->SetValue("BDCAMPO", Variant(wCampo));
    c->SetValue("BDVALOR", Variant(c->AsCurrency("BDVALOR") + Currency(w->FN("BDVALOR").AsFloat())));
    c->Post();
  }
}

void TApuracao_Configuravel_Rel_DemonstrativoSN_MGR::Execute(TComponent* prOwner) {
  FAbandonarCalculo = false;
  std::unique_ptr<TSQLMGR> wGrupo(TSQLMGR::CreateMgr(nullptr));
  wEmpresaMgr = wGrupo.get();
  FOwner = prOwner;
  FStatusProgresso = TfrStatusProcesso::createStatusProcess(prOwner);
  FStatusProgresso->setProcessCaption("Calculando fórmulas, aguarde...");
  auto wFim = [&]() {
    LiberaParser();
    SetFinalizaBarra();
    delete FStatusProgresso;
    FStatusProgresso = nullptr;
    wEmpresaMgr = nullptr;
  };
  try {
    SetNomeCampoTabela();
    SetCriaParser();
    if (FInconsistencias) {
      ValidarConfiguracao();
      if (FInconsistencias->Count() > 0) {
        FInconsistencias->Execute();
        wFim();
        return;
      }
    }
    FWhereEmp = GetSQLMatrizFilial();
    const int wRefIni = GetRefInicial(), wRefFim = GetRefFinal();
    if (FRefInicial) {
      FDataIni = PrimeiroDiaRefBarras(wRefIni);
      FDataFim = UltimoDiaRefBarras(wRefFim);
    }
    LimpaTabela();
    std::unique_ptr<TSQLMGR> wSelecao(TSQLMGR::CreateMgr(nullptr));
    CarregaEmpresasSelecionadas(wSelecao.get());
    const int wQtdEmpresas = wSelecao->RecordCount();
    int wQtdMeses = 0;
    for (int r = wRefIni; r > 0 && r <= wRefFim; r = GetDecMesRef(r, -1)) ++wQtdMeses;
    int wIndice = 0;
    for (wSelecao->First(); !wSelecao->Eof(); wSelecao->Next(), ++wIndice) {
      if (FStatusProgresso->getCancel()) break;
      if (wSelecao->FN("BDCODMATRIZ").AsInteger() != 0) continue;
      const int wEmpresa = wSelecao->FN("BDCODEMP").AsInteger();
      FEmpAtu = wEmpresa;
      FStatusProgresso->setPrimaryStatusLabel("Empresa: " + std::to_string(wEmpresa) + "-" +
                                              Copy(wSelecao->FN("BDNOMEMP").AsString(), 1, 30));
      FStatusProgresso->setPrimaryStatusProgress(wQtdEmpresas ? (wIndice + 1) * 100 / wQtdEmpresas : 100);
      FStatusProgresso->ProcessMessages();
      int wIndiceMes = 0, wUltima = 0;
      for (int r = wRefIni; r > 0 && r <= wRefFim; r = GetDecMesRef(r, -1), ++wIndiceMes) {
        SetCarregaFormulas();
        FRefAtu = wUltima = r;
        FStatusProgresso->setSecondaryStatusLabel(" Referência: " + GetRefComBarras(r));
        FStatusProgresso->setSecondaryStatusProgress(wQtdMeses ? (wIndiceMes + 1) * 100 / wQtdMeses : 100);
        if (GetFiltroQuadro() >= 0) {
          wGrupo->CommandText("select bdcodemp, BDCNPJEMP, bdcodmatriz from tempresas where (BDCODMATRIZ = " +
                                  std::to_string(wEmpresa) + ") or (bdcodemp = " + std::to_string(wEmpresa) +
                                  ") order by BDCODMATRIZ",
                              eaOpen);
          for (wGrupo->First(); !wGrupo->Eof(); wGrupo->Next()) {
            FEmpAtu = wGrupo->FN("BDCODEMP").AsInteger();
            Calcular();
            CompletaCalculo();
          }
        }
        FEmpAtu = wEmpresa;
      }
      PreencheConjuntos(wEmpresa, wUltima);
    }
  } catch (...) {
    wFim();
    throw;
  }
  wFim();
}

}  // namespace escrita

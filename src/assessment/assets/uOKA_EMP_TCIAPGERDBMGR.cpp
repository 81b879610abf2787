#include "assessment/assets/uOKA_EMP_TCIAPGERDBMGR.h"

#include "assessment/assets/uParcelasCIAP.h"
#include "core/uEmpresas_BemMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- configurations

void TOKA_BASE_TCONFCIAPMGR::getConsultaConfCIAP() {
  CommandText("select * from OKA_BASE_TCONFCIAP order by BDCODCONFCIAP", eaOpen);
}

void TOKA_BASE_TCONFCIAPFORM::GetTipoConsulta() { SetTipoConsulta("CIAP"); }

TDAOFactory* TOKA_BASE_TCONFCIAPFORM::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TCadConfiguracaoFormulaQuadroPadraodbmgr::GetDaoTreeviewConsulta(prOwner);
  SetDaoCarregaTreeView(TOKA_BASE_TCONFCIAPFORMMGR::CreateMGR(prOwner, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TCONFCIAPFORMMGR* TOKA_BASE_TCONFCIAPFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFCIAPFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFCIAPFORM", prCad, false, false, "", "tbOKA_BASE_TCONFCIAPFORM"));
}

void TOKA_BASE_TCONFCIAPFORMMGR::getConsultaConfCIAPForm(int prConfiguracao) {
  TTextoSQL w("select * from OKA_BASE_TCONFCIAPFORM");
  if (prConfiguracao > 0) w << " where BDCODCONFCIAP = " << prConfiguracao;
  w << " order by BDCODCONFCIAP";
  CommandText(w.Texto(), eaOpen);
}

// ---- result rows

TOKA_EMP_TCIAPGERREGMGR* TOKA_EMP_TCIAPGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCIAPGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCIAPGERREG", prCad, false, false, "", "TBOKA_EMP_TCIAPGERREG"));
}

void TOKA_EMP_TCIAPGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULACIAP";
  FCampoSequencial = "BDNUMCAMPOCIAP";
  FCampoConfiguracao = "BDCODCONFCIAP";
  FTabelaFormula = "OKA_BASE_TCONFCIAPFORM";
  FCampoQuadro = "BDCODQCIAP";
  FTabelaQuadro = "OKA_BASE_TCONFCIAPQ";
}

void TOKA_EMP_TCIAPGERREGMGR::GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor) {
  if (!Active()) CommandText(SelectVazio());
  Append();
  SetCODEMP(prEmp);
  SetREFERENCIA(prRef);
  SetCODPERIODO(prPer);
  SetNUMCAMPO(prDAO->CampoInteiro("BDNUMCAMPOCIAP"));
  SetCODQCIAP(prDAO->CampoInteiro("BDCODQCIAP"));
  FN("BDVALOR").SetAsFloat(prValor);
  Post();
}

// ---- asset movements

TOKA_EMP_TCIAPMOVBEMMGR* TOKA_EMP_TCIAPMOVBEMMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TCIAPMOVBEMMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCIAPMOVBEM", prCad, false, false, "", "TBOKA_EMP_TCIAPMOVBEM"));
}

void TOKA_EMP_TCIAPMOVBEMMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULACIAP";
  FCampoSequencial = "BDNUMCAMPOCIAP";
  FCampoConfiguracao = "BDCODCONFCIAP";
  FTabelaFormula = "OKA_BASE_TCONFCIAPFORM";
  FCampoQuadro = "BDCODQCIAP";
  FTabelaQuadro = "OKA_BASE_TCONFCIAPQ";
}

std::string TOKA_EMP_TCIAPMOVBEMMGR::GetFormulasCompletaCalculo(int /*prConfiguracao*/) { return ""; }

void TOKA_EMP_TCIAPMOVBEMMGR::SetDAOCADBEM(TEmpresas_BemMGR* prDAO) {
  if (FDAOCADBEM && FDAOCADBEM != prDAO) delete FDAOCADBEM;
  FDAOCADBEM = prDAO;
  if (prDAO && prDAO->Owner() != this) {
    if (prDAO->Owner()) prDAO->Owner()->RemoveComponent(prDAO);
    InsertComponent(prDAO);
  }
}

void TOKA_EMP_TCIAPMOVBEMMGR::GetDadosBemCompletaCalculo() {
  SetDAOCADBEM(TEmpresas_BemMGR::CreateMgr(this, false));
  const TDateTime wUltimo = RefToLastDay(FRefAtu);
  TTextoSQL w(
      "select B.BDCODEMP, B.BDCODBEM, B.BDNOMBEM, B.BDDATORIAQUIBEM, B.BDVALAQUIBEM, coalesce(B.BDTIPOBEM, 0) as "
      "BDTIPOBEM, O.BDVALICMSBEM, O.BDVLRICMSST, O.BDVLRICMSFRETE, O.BDVLRICMSDIFALIQ, O.BDDATAPRIPAR, "
      "coalesce(O.BDDIVIDIRBEM, 0) as BDDIVIDIRBEM, coalesce(O.BDDATAPRIPAR, B.BDDATORIAQUIBEM) as BDDATAINICIO, "
      "(select min(X.BDDATBAI) from EMPRESAS_TBAI X where X.BDCODEMP = B.BDCODEMP and X.BDCODBEM = B.BDCODBEM and "
      "coalesce(X.BDCONTABILIZACAO, 0) = 0) as BDDATBAI, (select sum(X.bdvalbai) from EMPRESAS_TBAI X where "
      "X.BDCODEMP = B.BDCODEMP and X.BDCODBEM = B.BDCODBEM and coalesce(X.BDCONTABILIZACAO, 0) = 0) as BDVALBAI "
      "from EMPRESAS_TBEM B join OKA_EMP_TBEM O on (O.BDCODEMP = B.BDCODEMP and O.BDCODBEM = B.BDCODBEM) where "
      "B.BDCODEMP = ");
  w << FEmpAtu << " and coalesce(O.BDDATAPRIPAR, B.BDDATORIAQUIBEM) <= ";
  w.Data(wUltimo);
  w << " and (coalesce(O.BDVALICMSBEM, 0) > 0 or coalesce(O.BDVLRICMSST, 0) > 0 or coalesce(O.BDVLRICMSFRETE, 0) > "
       "0 or coalesce(O.BDVLRICMSDIFALIQ, 0) > 0) order by B.BDCODBEM";
  FDAOCADBEM->CommandText(w.Texto(), eaOpen);
}

int TOKA_EMP_TCIAPMOVBEMMGR::GetNumParcela() {
  const int wInicio = DateToRef(FDAOCADBEM->CampoData("BDDATAINICIO"));
  if (wInicio == 0 || FRefAtu < wInicio) return -1;
  return (FRefAtu / 100 - wInicio / 100) * 12 + (FRefAtu % 100 - wInicio % 100) + 1;
}

int TOKA_EMP_TCIAPMOVBEMMGR::GetTipoMovimento(int prParcela) {
  const int wDividir = FDAOCADBEM->CampoInteiro("BDDIVIDIRBEM");
  switch (prParcela) {
    case 1: return FDAOCADBEM->CampoInteiro("BDTIPOBEM") != 0 ? 3 : 2;
    case 12: return wDividir == 1 ? 6 : 1;
    case 24: return wDividir == 3 ? 6 : 1;
    case 36: return wDividir == 4 ? 6 : 1;
    case 48: return 6;
    default: return 1;
  }
}

TDateTime TOKA_EMP_TCIAPMOVBEMMGR::GetDataMovimento() {
  for (const char* c : {"BDDATAPRIPAR", "BDDATORIAQUIBEM", "BDDATBAI"}) {
    const TDateTime d = FDAOCADBEM->CampoData(c);
    if (!d.IsEmpty() && DateToRef(d) == FRefAtu) return d;
  }
  return RefToFirstDay(FRefAtu);
}

void TOKA_EMP_TCIAPMOVBEMMGR::CalculaCompletaCalculo(TParserFormulaKVT*& prParser, int prConfiguracao, int prEmpresa,
                                                     int prReferencia, TTipoPerApuracao prPerApu, TDateTime prDataIni,
                                                     TDateTime prDataFim, const std::string& prWhereEmp) {
  FParser = prParser;
  FConfAtu = prConfiguracao;
  FEmpAtu = prEmpresa;
  FRefAtu = prReferencia;
  FPerApu = prPerApu;
  FDataIni = prDataIni;
  FDataFim = prDataFim;
  FWhereEmp = prWhereEmp;
  GetDadosBemCompletaCalculo();
  CommandText(SelectVazio());
  FSequencia = 1;
  const TDateTime wPrimeiro = RefToFirstDay(FRefAtu);
  for (FDAOCADBEM->First(); !FDAOCADBEM->Eof(); FDAOCADBEM->Next()) {
    const int n = GetNumParcelasBem(FDAOCADBEM->FN("BDDIVIDIRBEM").AsVariant());
    // Still under appropriation in the month: started within the window, not written off whole before
    // the month.
    if (FDAOCADBEM->CampoData("BDDATAINICIO").Value < RefToFirstDay(IncRef(FRefAtu, 1 - n)).Value)
      continue;
    const TDateTime wBaixa = FDAOCADBEM->CampoData("BDDATBAI");
    if (!wBaixa.IsEmpty() && wBaixa.Value < wPrimeiro.Value &&
        FDAOCADBEM->CampoMoeda("BDVALBAI").Raw() >= FDAOCADBEM->CampoMoeda("BDVALAQUIBEM").Raw())
      continue;
    const double wICMS = FDAOCADBEM->FN("BDVALICMSBEM").AsFloat() + FDAOCADBEM->FN("BDVLRICMSDIFALIQ").AsFloat() +
                         FDAOCADBEM->FN("BDVLRICMSFRETE").AsFloat() + FDAOCADBEM->FN("BDVLRICMSST").AsFloat();
    FBem = FDAOCADBEM->CampoInteiro("BDCODBEM");
    FParcela = GetNumParcela();
    FTipoMov = GetTipoMovimento(FParcela);
    FDataMov = GetDataMovimento();
    const bool wFim = FTipoMov == 6;
    if (wFim) {
      FParcela = 0;
      FValorParcela = 0.0;
    } else {
      FValorParcela = TNumeric_KVT::GetArredonda(wICMS / n, 2);
    }
    GravaResultCompletaCalculo(prParser);
    ++FSequencia;
    if (wFim) {
      FParcela = GetNumParcela();
      FTipoMov = 1;
      FValorParcela = TNumeric_KVT::GetArredonda(wICMS / n, 2);
      GravaResultCompletaCalculo(prParser);
      ++FSequencia;
    }
  }
}

void TOKA_EMP_TCIAPMOVBEMMGR::GravaResultCompletaCalculo(TParserFormulaKVT* /*prParser*/) { Gravar(); }

void TOKA_EMP_TCIAPMOVBEMMGR::Gravar() {
  Append();
  SetCODEMP(FEmpAtu);
  SetCODPERIODO(FPerApu + 1);
  SetREFERENCIA(FRefAtu);
  SetNUMCAMPO(FSequencia);
  FN("BDVALOR").SetAsFloat(FValorParcela);
  SetCODBEM(FBem);
  SetCODTIPOMOV(FTipoMov);
  SetDATAMOV(FDataMov);
  SetNUMPARCELA(FParcela);
  Post();
}

// ---- header

TOKA_EMP_TCIAPGERMGR* TOKA_EMP_TCIAPGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCIAPGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCIAPGER", prCad, false, false, "", "TBOKA_EMP_TCIAPGER"));
  w->Criar_Contabilizacao(100);
  w->FDAOMOVBEM = TOKA_EMP_TCIAPMOVBEMMGR::CreateMgr(w, true);
  w->FDAOGERREG = TOKA_EMP_TCIAPGERREGMGR::CreateMgr(w, true);
  return w;
}

void TOKA_EMP_TCIAPGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULACIAP";
  FCampoSequencial = "BDNUMCAMPOCIAP";
  FCampoConfiguracao = "BDCODCONFCIAP";
  FTabelaFormula = "OKA_BASE_TCONFCIAPFORM";
  FCampoConfCadEmp = "BDCODCONFCIAP";
  FCampoQuadro = "BDCODQCIAP";
  FTabelaQuadro = "OKA_BASE_TCONFCIAPQ";
  FTabelaApuracao = "OKA_EMP_TCIAPGERREG";
  SettabelaOnline("TOL_OKA_EMP_TCIAPGER");
}

int TOKA_EMP_TCIAPGERMGR::GetConfiguracaoEmpresa(int prEmpresa) { return GetConfiguracaoCadastroEmpresa(prEmpresa); }

void TOKA_EMP_TCIAPGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      "select F.* from OKA_BASE_TCONFCIAPFORM F where exists (select 1 from OKA_BASE_TCONFCIAPQ Q where Q.BDCODQCIAP "
      "= F.BDCODQCIAP) and F.BDCODCONFCIAP = ");
  w << FConfAtu << " order by F.BDNUMCAMPOCIAP";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TOKA_EMP_TCIAPGER::SetCarregaFormulas();
}

void TOKA_EMP_TCIAPGERMGR::Gravar() {
  TOKA_EMP_TCIAPGER::Gravar();
  SetCODCONFCIAP(FConfAtu);
}

void TOKA_EMP_TCIAPGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  Gravar();
  Post();
  FDAOMOVBEM->CalculaCompletaCalculo(FParser, FConfAtu, FEmpAtu, FRefAtu, FPerApu, FDataIni, FDataFim, FWhereEmp);
  FDAOGERREG->CommandText(FDAOGERREG->SelectVazio());
}

void TOKA_EMP_TCIAPGERMGR::GravaResult() {
  TOKA_EMP_TCIAPGER::GravaResult();
  FDAOGERREG->GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, FParser->FDAOFormulas, FValCampo);
}

bool TOKA_EMP_TCIAPGERMGR::OnLine() {
  if (EmPassoOnLine()) ExecutaContabilizacao(true);
  return true;
}

double TOKA_EMP_TCIAPGERMGR::GetNumCampoQuadro(int prNumItemOnline) {
  return GetSomaCamposItem(prNumItemOnline, "CIAP", *FDAOGERREG);
}

void TOKA_EMP_TCIAPGERMGR::ExecutaContabilizacao(bool prCarregarContas) {
  FdaoGetItem = TEmpresasMGR::CreateMgr(this);
  FDEBITO = Currency(GetNumCampoQuadro(240));
  FCREDITO = Currency(GetNumCampoQuadro(241));
  FCredNaoUtilizado = Currency(TNumeric_KVT::GetArredonda(GetNumCampoQuadro(676) - FDEBITO.ToDouble(), 2));
  if (prCarregarContas)
    GetCarregaPlanoDeContabilizacao(
        {"03.002.000000009"}, FDEBITO.Raw() > 0 || FCREDITO.Raw() > 0 || FCredNaoUtilizado.Raw() > 0, true, false);
  const TDateTime wData = GetDataLancamentoContabil();
  auto wContas = [&](const char* prNome, TipoLanOnline prTipo, Currency prValor) {
    return GetContas(GetFormulaApuImp(prNome, "CIAP"), prTipo, prValor.Raw() > 0, wData, false, false, "");
  };
  const TConf_Online_Lista lICMS = wContas("VLRICMSCIAP", ttoApuCIAPVlrICMS, FDEBITO);
  const TConf_Online_Lista lOutros = wContas("OUTROSCREDCIAP", ttoApuCIAPOutrosCred, FCREDITO);
  const TConf_Online_Lista lNaoUtil = wContas("CREDNAOUTILCIAP", ttoApuCIAPCredICMS, FCredNaoUtilizado);
  if (!GetRollBackExecucao()) {
    AddLanc(lICMS, FDEBITO, ttoApuCIAPVlrICMS, thvApurCIAP_VlrICMS);
    AddLanc(lOutros, FCREDITO, ttoApuCIAPOutrosCred, thvApurCIAP_OutCred);
    AddLanc(lNaoUtil, FCredNaoUtilizado, ttoApuCIAPCredICMS, thvApuCIAPCredICMS);
  }
  CompletaVerificacaoVinculoTotalizacao();
}

bool TOKA_EMP_TCIAPGERMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                                         TInconsistencias_KVT* prLista) {
  TOKA_EMP_TCIAPGER::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  FInconsistencia = prLista;
  SetNomeCampoTabela();
  ReContabilizaCabecalhos(prDataIni, prDataFim, prNovoPlano, prEmpresa, *FDAOGERREG,
                          [this] { ExecutaContabilizacao(false); });
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TCIAPGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                             TDateTime prDataFinal,
                                                                             int /*prPlanoNovo*/, int prEmpresa) {
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita

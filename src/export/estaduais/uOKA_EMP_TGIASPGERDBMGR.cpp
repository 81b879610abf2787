#include "export/estaduais/uOKA_EMP_TGIASPGERDBMGR.h"

#include <memory>

#include "entries/taxes/uOKA_EMP_TMOVOCO_GIASP.h"
#include "export/estaduais/uSQLRelTotalizadorGiaSPMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

std::string FormataNaturezaGIASP(int prNatureza, char prSeparador) {
  const std::string n = std::to_string(prNatureza);
  if (n.size() != 7) return n;
  return n.substr(0, 1) + "." + n.substr(1, 3) + prSeparador + n.substr(4, 3);
}

// ---- configuration

TOKA_ESTADOS_TCONFGIAFORMSPMGR* TOKA_ESTADOS_TCONFGIAFORMSPMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_ESTADOS_TCONFGIAFORMSPMGR>(prOwner, LigacaoTabela("OKA_ESTADOS_TCONFGIASPFORM", prCad));
}

void TOKA_ESTADOS_TCONFGIAFORMSPMGR::SetUF() { SetSiglaUF("SP"); }

TDAOFactory* TOKA_ESTADOS_TCONFGIAFORMSPMGR::GetDaoTreeviewConsulta(TComponent* prOwner) {
  TOKA_ESTADOS_TCONFGIAFORMSP::GetDaoTreeviewConsulta(prOwner);
  if (!FDaoCarregaTreeView) SetDaoCarregaTreeView(CreateMGR(this, false));
  return FDaoCarregaTreeView;
}

TOKA_BASE_TTAB_TIPOOCO_GIAMGR* TOKA_BASE_TTAB_TIPOOCO_GIAMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTAB_TIPOOCO_GIAMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTAB_TIPOOCO_GIA", prCad, false, false, "", "TBOKA_BASE_TTAB_TIPOOCO_GIA"));
}

// ---- value rows

TOKA_EMP_TGIASPGERREGMGR* TOKA_EMP_TGIASPGERREGMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIASPGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIASPGERREG", prCad, false, false, "", "TBOKA_EMP_TGIASPGERREG"));
}

// ---- per-nature rows

TOKA_EMP_TGIASPGERNATMGR* TOKA_EMP_TGIASPGERNATMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TGIASPGERNATMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIASPGERNAT", prCad, false, false, "", "TBOKA_EMP_TGIASPGERNAT"));
}

void TOKA_EMP_TGIASPGERNATMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULA";
  FCampoSequencial = "BDNUMCAMPO";
  FTabelaFormula = "OKA_ESTADOS_TCONFGIASPFORM";
  SetCampoConfiguracao("BDCODCONF");
  SetCampoQuadro("BDCODQUADRO");
  SetTabelaQuadro("OKA_ESTADOS_TCONFGIASPQ");
}

std::string TOKA_EMP_TGIASPGERNATMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  TTextoSQL w(
      " SELECT FORM.*, QUADRO.bdcodtipo FROM OKA_ESTADOS_TCONFGIASPFORM FORM, oka_estados_tconfgiaspq QUADRO"
      " where QUADRO.bdcodquadro = FORM.bdcodquadro AND FORM.BDCODCONF = ");
  w << prConfiguracao << " AND FORM.BDCAMPOINATIVO <> 'TRUE' AND QUADRO.bdcodtipo  in(2,3) ORDER BY FORM.bdnumcampo";
  return w.Texto();
}

void TOKA_EMP_TGIASPGERNATMGR::SetQuadro() {
  TOKA_EMP_TGIASPGERNAT::SetQuadro();
  SetCODQUADRO(FQuadro);
}

// ---- header and generation

const std::vector<int>& TOKA_EMP_TGIASPGERMGR::CFOPsExcluidos() {
  static const std::vector<int> w{5602, 5605, 1602, 1605};
  return w;
}

TOKA_EMP_TGIASPGERMGR* TOKA_EMP_TGIASPGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TGIASPGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TGIASPGER", prCad, false, false, "", "TBOKA_EMP_TGIASPGER"));
  w->Criar_Contabilizacao(100);
  w->SetDAOGIAGERREG(TOKA_EMP_TGIASPGERREGMGR::CreateMgr(w, prCad));
  w->SetDAOGIAGERNAT(TOKA_EMP_TGIASPGERNATMGR::CreateMgr(w, true));
  w->FOcorrencias = TOKA_EMP_TMOVOCO_GIASPMGR::CreateMgr(w, true, false);
  return w;
}

bool TOKA_EMP_TGIASPGERMGR::Inicializa() {
  TOKA_EMP_TGIASPGER::Inicializa();
  FRegime = nullptr;
  FICMSFixado = nullptr;
  FVerificouR14 = false;
  return true;
}

void TOKA_EMP_TGIASPGERMGR::SetCriaParser() {
  TOKA_EMP_TGIASPGER::SetCriaParser();
  FParser->SetCFOPsExcluidos(CFOPsExcluidos());
}

int TOKA_EMP_TGIASPGERMGR::GetConfiguracaoEmpresa(int prEmpresa) {
  const int wPlano = TOKA_EMP_TGIASPGER::GetConfiguracaoEmpresa(prEmpresa);
  return wPlano > 0 ? wPlano : cPlanoPadrao;
}

void TOKA_EMP_TGIASPGERMGR::Gravar() {
  TOKA_EMP_TGIASPGER::Gravar();
  SetREGIMEGIASPGER(FRegime ? FRegime->ItemIndex() : 0);
  SetTRANSMITIDAGIASPGER(FRetificadora && FRetificadora->Checked() ? "TRUE" : "FALSE");
  double wFixo = 0.0;
  if (FICMSFixado) {
    std::string t = Trim(FICMSFixado->Text());
    std::string s;
    for (char c : t)
      if (c != '.') s += c;
    wFixo = StrToFloatDef(s, 0.0);
  }
  SetICMSFIXOPERGIASPGER(wFixo);
  Post();
}

void TOKA_EMP_TGIASPGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  FContabilizarTotCFOP = false;
  FParser->SetCodUF(FcodUF);
  Gravar();
  FDAOGIAGERREG->CommandText(FDAOGIAGERREG->SelectVazio());
  FDAOGIAGERREG->SetCreditoPresumido(false);
  FDAOGIAGERNAT->CommandText(FDAOGIAGERNAT->SelectVazio());
  if (!FVerificouR14) {
    FVerificouR14 = true;
    SetInconsistenciasR14();
  }
}

void TOKA_EMP_TGIASPGERMGR::SetInconsistenciasR14() {
  std::unique_ptr<TSQLRelTotalizadorGiaSPMGR> t(TSQLRelTotalizadorGiaSPMGR::CreateMgr(nullptr));
  t->SetConexao(&Conexao());
  t->SetEmpresas(FEmpresas);
  t->SetRefIni(FRefIni);
  t->SetRefFim(FRefFim > 0 ? FRefFim : FRefIni);
  t->SetSelectLancamentosCalculoGiaSP();
  if (!FInconsistencia) return;
  for (t->First(); !t->Eof(); t->Next())
    FInconsistencia->Add_Atencao("CFOP: " + FormataNaturezaGIASP(t->CampoInteiro("BDCODNAT"), '-') +
                                 ".  Existem CT-es com CFOP interestadual para o estado de SP e não serão "
                                 "considerados para o R14 da GIA/SP. Verifique o relatório de conferência da GIA/SP!");
}

void TOKA_EMP_TGIASPGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      " SELECT FORM.*, QUADRO.bdcodtipo, QUADRO.BDCLASSIFICACAO FROM OKA_ESTADOS_TCONFGIASPFORM FORM, "
      "OKA_ESTADOS_TCONFGIASPQ QUADRO where QUADRO.bdcodquadro = FORM.bdcodquadro  AND FORM.bdcodconf  = ");
  w << FConfAtu << " AND (QUADRO.bdcodtipo > 3)  ORDER BY FORM.BDCODQUADRO,FORM.BDNUMCAMPO";
  CarregaFormulas(w.Texto());
}

void TOKA_EMP_TGIASPGERMGR::CalculaPrincipal() {
  FOcorrencias->GerarOcorrenciaAutomaticaC197(FEmpAtu, FRefAtu, FPerApu + 1);
  TOKA_EMP_TGIASPGER::CalculaPrincipal();
}

void TOKA_EMP_TGIASPGERMGR::CompletaCalculo() {
  const bool wRollBack = GetRollBackExecucao();
  if (!wRollBack) {
    // The links first: a failure of the completion rolls them back with it.
    FOcorrencias->GravarOcorrenciaAutomaticaTOL197();
  }
  TOKA_EMP_TGIASPGER::CompletaCalculo();
  if (wRollBack || GetRollBackExecucao()) {
    FOcorrencias->ExcluirOcorrenciaAutomaticaSemTOL197();
    return;
  }
  AvisoCFOP();
}

void TOKA_EMP_TGIASPGERMGR::AvisoCFOP() {
  if (!FInconsistencia || !FParser || FParser->GetCFOPsExcluidos().empty()) return;
  const int wDe = DateToRef(FDataIni), wAte = DateToRef(FDataFim);
  auto wLado = [&](const char* prCab, const char* prItens) {
    TTextoSQL w("SELECT distinct I.BDCODNAT FROM ");
    w.Identificador(prCab) << " MOV LEFT OUTER JOIN ";
    w.Identificador(prItens) << " I on (I.BDCODEMP = MOV.BDCODEMP AND I.BDCHAVE = MOV.BDCHAVE) WHERE MOV.BDCODEMP = "
                             << FEmpAtu << " and COALESCE(MOV.BDCODSITNF, 0) NOT IN (";
    const std::vector<int>& wCanc = TVerificaoNotasCanceladas::GetCodCanceladas();
    for (size_t i = 0; i < wCanc.size(); ++i) {
      if (i) w << ", ";
      w << wCanc[i];
    }
    w << ") and (MOV.bdreflan >= " << wDe << ") and (MOV.bdreflan <= " << wAte
                             << ") and substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) in (";
    const std::vector<int>& c = FParser->GetCFOPsExcluidos();
    for (size_t i = 0; i < c.size(); ++i) {
      if (i) w << ", ";
      w.Literal(std::to_string(c[i]));
    }
    w << ") order by 1";
    for (const auto& l : Conexao().ConsultaSQL(w.Texto()))
      FInconsistencia->Add_Atencao("Lançamentos com CFOP " +
                                   FormataNaturezaGIASP(static_cast<int>(l[0].AsInt64Def()), '.') +
                                   " foram ignorados conforme manual da GIA/SP");
  };
  wLado("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS");
  wLado("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS");
}

void TOKA_EMP_TGIASPGERMGR::ContabilizaTotCFOP(bool prCarregarContas) {
  ContabilizaTotCFOPQuadros(prCarregarContas, 2, 28, 3, 37);
}

std::string TOKA_EMP_TGIASPGERMGR::GetSQLListaEstados(int prEmpresa, int prReferencia, int prNatureza) {
  const bool wEntrada = std::to_string(prNatureza).substr(0, 1) == "2";
  TTextoSQL w("select M.BDCODEMP, M.BDREFLAN, I.BDDIGOPERNAT, I.BDPREFIXONAT, sum(coalesce(I.BDVLRCONTAB, 0)) "
              "BDVLRCONTAB, sum(coalesce(I.BDBASEICMS, 0)) BDBASEICMS, sum(coalesce(I.BDVLRICMS, 0)) BDVLRICMS, "
              "sum(coalesce(I.BDISENTASICMS, 0)) BDISENTASICMS, sum(coalesce(I.BDOUTRASICMS, 0)) BDOUTRASICMS, "
              "sum(coalesce(I.BDVLRST, 0)) BDVLRST, sum(coalesce(R.BDIMPSUBSTITUTO, 0)) BDIMPSUBSTITUTO, "
              "sum(coalesce(R.BDIMPSUBSTITUIDO, 0)) BDIMPSUBSTITUIDO, cast(0 as numeric(18, 4)) BDOUTROSIMPOSTOS, "
              "U.BDCODUF, U.BDSIGLAUF, ");
  if (wEntrada)
    w << "sum(coalesce(I.BDICMSRETENT, 0)) BDICMSRET from OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on "
         "(I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) left join OKA_EMP_TMOVENTIMPRETSP R on (R.BDCODEMP = "
         "I.BDCODEMP and R.BDCHAVE = I.BDCHAVE and R.BDORDEM = I.BDORDEM) join VW_TTERCEIRO T on (T.BDCODTER = "
         "M.BDCODTER) join TUF U on (U.BDCODUF = T.BDCODUF) where coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  else
    w << "cast(0 as numeric(18, 4)) BDICMSRET from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = "
         "M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) left join OKA_EMP_TMOVSAIIMPRETSP R on (R.BDCODEMP = I.BDCODEMP and "
         "R.BDCHAVE = I.BDCHAVE and R.BDORDEM = I.BDORDEM) join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) left join "
         "TCIDADE C on (C.BDCODCID = M.BDCODCID) join TUF U on (U.BDCODUF = coalesce(C.BDCODUF, T.BDCODUF)) where "
         "M.BDDATACANC is null and coalesce(M.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  w << " and M.BDCODEMP = " << prEmpresa << " and M.BDREFLAN = " << prReferencia
    << " and U.BDSIGLAUF <> 'SP' and substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) = ";
  w.Literal(std::to_string(prNatureza).substr(0, 4));
  w << " group by M.BDCODEMP, M.BDREFLAN, U.BDCODUF, U.BDSIGLAUF, I.BDDIGOPERNAT, I.BDPREFIXONAT order by "
       "M.BDCODEMP, M.BDREFLAN, U.BDCODUF, I.BDDIGOPERNAT, I.BDPREFIXONAT";
  return w.Texto();
}

std::string TOKA_EMP_TGIASPGERMGR::GetSQLValoresEstados(int prEmpresa, int prReferencia, const std::string& prUF,
                                                       int prNatureza) {
  const std::string n = std::to_string(prNatureza);
  TTextoSQL w("select BDNUMCAMPO, BDDESCRICAO BDDESCFORM, BDVALOR from SP_OKA_TREEVIEW_CONSUF_GIASP(");
  w << prEmpresa << ", " << prReferencia << ", " << StrToIntDef(n.substr(0, 1), 0) << ", " << prNatureza << ", ";
  w.Literal(prUF);
  w << ")";
  return w.Texto();
}

}  // namespace escrita

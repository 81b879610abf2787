/*
 * Calculates register 1920 for each sub-assessment of a company and generates the 1921, E220 and
 * 1926 rows that follow from its balances. A run first removes what an earlier run generated,
 * optionally applies the 1900 plan, then evaluates the formulas field by field. A positive field
 * 10 or 11 can generate adjustments, which change the basis of the calculation, so the
 * sub-assessment is then evaluated a second time. The current company, reference, sub-assessment,
 * field and value live in members that the generating methods read, so those methods make sense
 * only inside the formula loop.
 */
#include "assessment/subassessment/uOKA_EMP_TICMSSPED1920DBMGR.h"

#include <memory>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1921DBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TMOVAJU1926DBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TICMSSPED1920DBMGR_ {

// The period code of the links of the generated rows (the monthly assessment).
constexpr int cPeriodoVinculo = 7;

}  // namespace uOKA_EMP_TICMSSPED1920DBMGR_

using namespace uOKA_EMP_TICMSSPED1920DBMGR_;

TOKA_EMP_TICMSSPED1920MGR::~TOKA_EMP_TICMSSPED1920MGR() { SetInconsistencia(nullptr); }

TOKA_EMP_TICMSSPED1920MGR* TOKA_EMP_TICMSSPED1920MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TICMSSPED1920MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TICMSSPED1920", prCad, false, false, "", "tbOKA_EMP_TICMSSPED1920"));
}

bool TOKA_EMP_TICMSSPED1920MGR::Inicializa() {
  TOKA_EMP_TICMSSPED1920::Inicializa();
  // The run starts with no current sub-assessment and with both plan switches off; unless they are
  // turned on later, no plan is applied.
  FSubApuAtu = 0;
  FCodigoConf = 0;
  FAplicarPlano1921 = false;
  FAplicarPlano1921Saldos = false;
  return true;
}

// ---- engine hooks

std::string TOKA_EMP_TICMSSPED1920MGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  // The overload without a reference passes 0 in its place; both are tied to the 1920 formula
  // type.
  return SQLFormulasICMSSPEDPorTipo(prConfiguracao, tqsSubApuracao1920, 0);
}

std::string TOKA_EMP_TICMSSPED1920MGR::GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) {
  return SQLFormulasICMSSPEDPorTipo(prConfiguracao, tqsSubApuracao1920, prReferencia);
}

// Worksheet rows take no server key; the arguments are ignored and the answer is 0.
int TOKA_EMP_TICMSSPED1920MGR::GetChaveServidor(int /*prCodEmp*/, int /*prChave*/, int /*prQtdChave*/) { return 0; }

void TOKA_EMP_TICMSSPED1920MGR::Gravar() {
  // The base fills its part first; the sub-assessment and the frame code are then added before
  // Post, so that they are part of the posted row. GeraAjustesSaldo later finds the rows by this
  // sub-assessment.
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  SetCODSUBAPU(FSubApuAtu);
  SetCODQICMSSPED(FQuadroAtu);
  Post();
}

// ---- generated rows

void TOKA_EMP_TICMSSPED1920MGR::ExecutaScriptGerados(const std::vector<std::string>& prScript) {
  // Executa_Script reports failure as text, which is turned into an exception here. Without it the
  // run would go on as if the generated rows existed.
  const std::string wErro = Executa_Script(prScript);
  if (!wErro.empty()) throw Exception(wErro);
}

void TOKA_EMP_TICMSSPED1920MGR::SetAplicaAcoes1920(int prEmp, int prRef, int /*prPer*/) {
  // One session number ties the three steps together: the plan procedure, the count of its
  // temporary rows and the commit procedure.
  const int wSessao = GetSessaoHugeFile();
  TTextoSQL wAplica("EXECUTE PROCEDURE SP_APLICA_PLANO_1900 (");
  wAplica << wSessao << ", " << prEmp << ", " << prRef << ")";
  CommandText(wAplica.Texto(), eaExecute);
  auto wSQL = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  // Counts groups and not temporary rows, since one key is reserved per group. Five rows of which
  // three share all the grouped columns make three groups, so three keys are asked for. A change
  // to the grouping must agree with what SP_COMMIT_PLANO_1900 writes.
  TTextoSQL wConta(
      "select count(*) as BDQTD from (select 1 as W from TMP_OKA_EMP_TMOVAJU1921_PL_TEMP t where t.BDSESSAO = ");
  wConta << wSessao << " and t.BDCODEMP = " << prEmp
         << " group by t.BDCODEMP, t.BDEDITCHAVE, t.BDREFERENCIA, t.BDCODAJUICMS, t.BDDESCCOMP, t.BDCODSUBAPU, "
            "t.BDCODTIPO) g";
  wSQL->CommandText(wConta.Texto(), eaOpen);
  const int wQtd = wSQL->CampoInteiro("BDQTD");
  // When the plan produced nothing, no keys are used up and nothing is committed.
  if (wQtd <= 0) return;
  std::unique_ptr<TOKA_EMP_TMOVAJU1921MGR> w1921(TOKA_EMP_TMOVAJU1921MGR::CreateMgr(nullptr, false));
  const int wChave = w1921->GetChaveServidor(prEmp, 0, wQtd);
  TTextoSQL wCommit("EXECUTE PROCEDURE SP_COMMIT_PLANO_1900 (");
  wCommit << wSessao << ", " << prEmp << ", " << wChave << ")";
  ExecutaScriptGerados({wCommit.Texto()});
}

// Turns the current field's value into adjustments by the plan and answers true when it generated
// some, which tells the caller to evaluate the sub-assessment again. On false the worksheet rows
// are left alone.
bool TOKA_EMP_TICMSSPED1920MGR::GeraAjustesSaldo(int prPlano) {
  if (prPlano == 0) {
    if (FInconsistencia) FInconsistencia->Add_Informativo("Empresa sem plano de ajustes para gerar automático o 1921!");
    return false;
  }
  auto wPlano = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  TTextoSQL w(
      "select BDCHAVE, BDTIPOMOV, BDMODELO, BDCONSUFINAL, BDCODCSTICMS, BDCODNAT, BDCODAJU, BDDESCCOMP, BDVLRAJU, "
      "BDCODAJUICMSST, BDCODUF from OKA_BASE_TPLANOACOESCONF1900 where BDCODPLANCONF1900 = ");
  w << prPlano << " and BDTIPOMOV in (2, 3) order by BDQTDFILTRO, BDCHAVE";
  wPlano->CommandText(w.Texto(), eaOpen);
  if (wPlano->Eof()) return false;

  // Each matching plan row receives the whole value; it is not shared out. Two matching rows with
  // a value of 250.00 generate two adjustments of 250.00.
  const Currency wValor(FValCampo);
  std::vector<std::string> wScript;
  std::unique_ptr<TOKA_EMP_TMOVAJU1921MGR> w1921;
  std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> wE220;
  for (; !wPlano->Eof(); wPlano->Next()) {
    const int wTipoValor = wPlano->CampoInteiro("BDVLRAJU");
    // Field 10 takes plan rows of value kind 4 and field 11 those of kind 5. A row of kind 5 is
    // passed over while field 10 is being handled.
    if (!((FNumCampo == 10 && wTipoValor == 4) || (FNumCampo == 11 && wTipoValor == 5))) continue;
    const int wTipoMov = wPlano->CampoInteiro("BDTIPOMOV");
    if (wTipoMov == 2) {
      // The manager is created on the first row that needs it and serves just to obtain order
      // numbers; the inserts go into the script.
      if (!w1921) w1921.reset(TOKA_EMP_TMOVAJU1921MGR::CreateMgr(nullptr, false));
      const int wOrdem = w1921->GetChaveServidor(FEmpAtu, 0, 1);
      TTextoSQL wIns(
          "insert into OKA_EMP_TMOVAJU1921 (BDCODEMP, BDORDEM1921, BDREFERENCIA, BDCODAJUICMS, BDDESCCOMP, BDVALOR, "
          "BDCODSUBAPU, BDCODTIPO) values (");
      wIns << FEmpAtu << ", " << wOrdem << ", " << FRefAtu << ", " << wPlano->CampoInteiro("BDCODAJU") << ", ";
      // The description is free text, so it goes in through Literal, while the numbers are
      // appended directly.
      wIns.Literal(wPlano->CampoTexto("BDDESCCOMP"));
      wIns << ", " << wValor << ", " << FSubApuAtu << ", 141)";
      TTextoSQL wTol("insert into TOL_OKA_EMP_TMOVAJU1921 (BDCODEMP, BDORDEM1921, BDCODPERIODO, BDREFERENCIA) values (");
      wTol << FEmpAtu << ", " << wOrdem << ", " << cPeriodoVinculo << ", " << FRefAtu << ")";
      // The adjustment goes before its link, and both carry the same order number.
      wScript.push_back(wIns.Texto());
      wScript.push_back(wTol.Texto());
    } else if (wTipoMov == 3) {
      if (!wE220) wE220.reset(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, false));
      // Movement 3 goes to the E220 table, with the state and the ICMS-ST code of the plan row
      // instead of the sub-assessment and the ICMS code.
      const int wOrdem = wE220->GetOrdemAjusteICMSSTE220_Integracao(FEmpAtu, 1);
      TTextoSQL wIns(
          "insert into OKA_EMP_TAJUICMSSTE220 (BDCODEMP, BDORDEME111220, BDCODUF, BDREFERENCIA, BDCODAJUICMS, "
          "BDDESCCOMP, BDVLRAJU, BDCODTIPO) values (");
      wIns << FEmpAtu << ", " << wOrdem << ", " << wPlano->CampoInteiro("BDCODUF") << ", " << FRefAtu << ", "
           << wPlano->CampoInteiro("BDCODAJUICMSST") << ", ";
      wIns.Literal(wPlano->CampoTexto("BDDESCCOMP"));
      wIns << ", " << wValor << ", 141)";
      TTextoSQL wTol(
          "insert into TOL_OKA_EMP_TMOVAJUE220 (BDCODEMP, BDORDEME111220, BDCODPERIODO, BDREFERENCIA) values (");
      wTol << FEmpAtu << ", " << wOrdem << ", " << cPeriodoVinculo << ", " << FRefAtu << ")";
      wScript.push_back(wIns.Texto());
      wScript.push_back(wTol.Texto());
    }
  }
  // Nothing to generate: the rows of the pass stay as computed.
  if (wScript.empty()) return false;
  // The commit is the last statement, after all the inserts, so that the second pass finds the
  // adjustments in the database.
  wScript.push_back("COMMIT WORK;");
  ExecutaScriptGerados(wScript);
  // The sub-assessment is evaluated again: the rows of the pass just made go.
  First();
  // Delete leaves the cursor on the following row, so Next is called only for rows that are kept;
  // calling it in both cases would skip rows. Those of other sub-assessments stay.
  while (!Eof()) {
    if (CampoInteiro("BDCODEMP") == FEmpAtu && CampoInteiro("BDREFERENCIA") == FRefAtu &&
        CampoInteiro("BDCODSUBAPU") == FSubApuAtu)
      Delete();
    else
      Next();
  }
  return true;
}

// Writes the obligation to be paid for the current value, taking revenue code and due date class
// from the sub-assessment's configuration. FCodigoConf, FSubApuAtu and FValCampo must already be
// those of the field being handled.
void TOKA_EMP_TICMSSPED1920MGR::GerarRegistroAutomatico1926() {
  std::unique_ptr<TOKA_EMP_TMOVAJU1926MGR> w1926(TOKA_EMP_TMOVAJU1926MGR::CreateMgr(nullptr, false));
  TTextoSQL wConf(
      "select BDCODRECEITA, BDCLASS_VCTO, BDDIA_VCTO, BDANTECIPA_DIA_UTIL, BDVENCE_EM, BDMANTER_DIA_VCTO "
      "from OKA_INT_TSPEDICMSCONF1900 where BDCODEMP = ");
  wConf << FEmpAtu << " and BDCODIGO = " << FCodigoConf << " and BDCODSUBAPU = " << FSubApuAtu;
  w1926->CommandText(wConf.Texto(), eaOpen);
  const int wOrdem = w1926->GetChaveServidor(FEmpAtu, 0, 1, FSubApuAtu);
  const TDateTime wVencimento = w1926->GetDataVencimentoData(FRefAtu, FEmpAtu);
  TField* wClasse = w1926->FindField("BDCLASS_VCTO");
  TField* wReceita = w1926->FindField("BDCODRECEITA");
  TTextoSQL wIns(
      "INSERT INTO OKA_EMP_TMOVAJU1926 (BDCODEMP, BDORDEM1926, BDREFERENCIA, BDCODREC, BDCODICMSREC, BDCLAVENC, "
      "BDDTVENCIMENTO, BDNUMPROC, BDINDPROC, BDDESCPROC, BDDESCCOMP, BDVALOR, BDCODSUBAPU, BDCODTIPO) VALUES (");
  wIns << FEmpAtu << ", " << wOrdem << ", " << FRefAtu << ", ";
  // A missing column and a null value both end as NULL in the insert; the due date class below is
  // treated alike.
  if (wReceita && !wReceita->IsNull())
    wIns << wReceita->AsInteger();
  else
    wIns << "NULL";
  wIns << ", 1, ";
  if (wClasse && !wClasse->IsNull())
    wIns << wClasse->AsInteger();
  else
    wIns << "NULL";
  wIns << ", ";
  wIns.Data(wVencimento);
  wIns << ", NULL, -1, NULL, NULL, " << Currency(FValCampo) << ", " << FSubApuAtu << ", 141)";
  TTextoSQL wTol(
      "INSERT INTO TOL_OKA_EMP_TMOVAJU1926 (BDCODEMP, BDORDEM1926, BDCODSUBAPU, BDCODPERIODO, BDREFERENCIA) VALUES (");
  wTol << FEmpAtu << ", " << wOrdem << ", " << FSubApuAtu << ", " << cPeriodoVinculo << ", " << FRefAtu << ")";
  ExecutaScriptGerados({wIns.Texto(), wTol.Texto()});
  // Remembered only after the script went through, since a failure throws before this point.
  FOrdens1926Passagem.push_back(wOrdem);
}

// Issues one delete on the link table for each order noted in this pass: orders 41 and 42 give two
// statements. The list is emptied before the script runs, so the second pass starts with none, and
// an empty list runs nothing.
void TOKA_EMP_TICMSSPED1920MGR::Exclui1926Passagem() {
  std::vector<std::string> wScript;
  for (int wOrdem : FOrdens1926Passagem) {
    TTextoSQL w("delete from TOL_OKA_EMP_TMOVAJU1926 where BDCODEMP = ");
    w << FEmpAtu << " and BDCODSUBAPU = " << FSubApuAtu << " and BDORDEM1926 = " << wOrdem;
    wScript.push_back(w.Texto());
  }
  FOrdens1926Passagem.clear();
  if (!wScript.empty()) ExecutaScriptGerados(wScript);
}

// ---- the run

void TOKA_EMP_TICMSSPED1920MGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref,
                                                       TTipoPerApuracao prPerApu, TDateTime prDtIni, TDateTime prDtFim,
                                                       const std::string& prWhereEmp, bool /*prValidacao*/) {
  // What an earlier run of the company and reference generated goes first, then its worksheet rows.
  TTextoSQL wExcluiGerados("EXECUTE PROCEDURE SP_EXCLUI_GERADOS_1920 (");
  wExcluiGerados << Emp << ", " << cPeriodoVinculo << ", " << Ref << ")";
  ExecutaScriptGerados({wExcluiGerados.Texto()});
  IniciaExecucao(prParser, Conf, Emp, Ref, prPerApu, prDtIni, prDtFim, prWhereEmp);
  // Applied after the old generated rows are gone and before the first formula, so that formulas
  // reading the adjustments find the new ones.
  if (FAplicarPlano1921) SetAplicaAcoes1920(Emp, Ref, prPerApu);

  auto wConfs = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wConfs->SetCompentencia(Ref);
  TTextoSQL w(
      "select s.BDCODEMP, s.BDREFERENCIA, c.BDCODIGO, c.BDCODSUBAPU, c.BDDESCCOMP, t.BDDESCSUBAPU, "
      "coalesce(c.BDPLANCONF1900, 0) as BDPLANCONF1900, iif(coalesce(c.BDGERAR_1926_AUTO, false), 1, 0) "
      "as BDGERAR_1926_AUTO from OKA_INT_TSPEDICMS s "
      "join OKA_INT_TSPEDICMSCONF1900 c on (c.BDCODEMP = s.BDCODEMP and c.BDCODIGO = s.BDCODIGO) "
      "join OKA_BASE_TTIPOSUBAPURACAO t on (t.BDCODSUBAPU = c.BDCODSUBAPU) "
      "where s.BDCODEMP = ");
  // The configuration in force is the latest one not after the reference: with configurations at
  // 10 and 20, a run for 15 uses the one at 10. If the earliest is later than the run's reference,
  // the loop below has nothing to do.
  w << Emp << " and s.BDREFERENCIA = (select max(x.BDREFERENCIA) from OKA_INT_TSPEDICMS x where x.BDCODEMP = " << Emp
    << " and x.BDREFERENCIA <= " << Ref << ") order by c.BDCODSUBAPU, c.BDORDEMCONF1900";
  wConfs->CommandText(w.Texto(), eaOpen);

  TSQLMGR* f = prParser->FDAOFormulasSec;
  for (; !wConfs->Eof(); wConfs->Next()) {
    FSubApuAtu = wConfs->CampoInteiro("BDCODSUBAPU");
    FCodigoConf = wConfs->CampoInteiro("BDCODIGO");
    const int wPlano = wConfs->CampoInteiro("BDPLANCONF1900");
    const bool wGera1926 = wConfs->CampoInteiro("BDGERAR_1926_AUTO") == 1;
    prParser->SetCodSubApuracao(FSubApuAtu);
    // Without an open formula set there is nothing to evaluate, and the next sub-assessment is
    // tried.
    if (!f->Active()) continue;
    // A second pass is allowed once per sub-assessment.
    bool wSegundaPassagem = false;
    // Orders noted for the previous sub-assessment must not be deleted under this one.
    FOrdens1926Passagem.clear();
    f->First();
    while (!f->Eof()) {
      AvaliaFormula(prParser, *f);
      // The row is written before the balance is tested; if adjustments follow, GeraAjustesSaldo
      // removes it with the rest of the pass.
      GravaResultCompletaCalculo();
      // GeraAjustesSaldo stands last because it writes to the database and must run only when the
      // other conditions hold. The pass flag stops a balance that is still positive after the
      // adjustments from generating them again and restarting without end.
      if ((FNumCampo == 10 || FNumCampo == 11) && FValCampo > 0 && FAplicarPlano1921Saldos && !wSegundaPassagem &&
          GeraAjustesSaldo(wPlano)) {
        // The obligation of the first pass would be written twice: the second pass writes its own.
        Exclui1926Passagem();
        prParser->Reset();
        // The sub-assessment is given to the parser again after the reset, before any formula of
        // the second pass is evaluated.
        prParser->SetCodSubApuracao(FSubApuAtu);
        wSegundaPassagem = true;
        f->First();
        continue;
      }
      // Reached only when this field did not restart the pass. If field 10 writes an obligation
      // here and field 11 then generates adjustments, the order noted is what Exclui1926Passagem
      // works from.
      if (FNumCampo == 10 && FValCampo > 0 && wGera1926) GerarRegistroAutomatico1926();
      f->Next();
    }
  }
}

}  // namespace escrita

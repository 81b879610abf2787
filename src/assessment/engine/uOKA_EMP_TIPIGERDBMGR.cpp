/*
 * Calculates the IPI assessment of a company per period, stores one header with its result rows,
 * and posts the totals to accounting. The engine run checks for headers of another period family,
 * saves the header, evaluates the formulas and appends a row per result; the on-line step then
 * sums those rows by accounting item and queues the postings. Re-posting enters at the same
 * posting routine but starts from stored headers and takes the integration kind from the new plan.
 * The header manager owns the result-row manager, and period codes are stored as the period kind
 * plus one.
 */
#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"

#include <algorithm>

#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uOKA_EMP_TIPIGERDBMGR_ {

// The period codes of the family of a period kind: ten days, half-month, or the kind alone.
std::vector<int> CodigosFamilia(TTipoPerApuracao prPerApu) {
  // Codes are the enum value plus one, as in the saved rows. Any ten-day kind gives the three
  // ten-day codes, so the second ten days also bring in the first and the third.
  switch (prPerApu) {
    case ta1_Decendio:
    case ta2_Decendio:
    case ta3_Decendio:
      return {ta1_Decendio + 1, ta2_Decendio + 1, ta3_Decendio + 1};
    case ta1_Quinzena:
    case ta2_Quinzena:
      return {ta1_Quinzena + 1, ta2_Quinzena + 1};
    default:
      return {prPerApu + 1};
  }
}

}  // namespace uOKA_EMP_TIPIGERDBMGR_

// ---- result rows

TOKA_EMP_TIPIGERREGMGR* TOKA_EMP_TIPIGERREGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TIPIGERREGMGR>(prOwner, LigacaoTabela("OKA_EMP_TIPIGERREG", prCad));
}

void TOKA_EMP_TIPIGERREGMGR::SelectVazio() {
  CommandText("select * from OKA_EMP_TIPIGERREG where BDCODEMP is null");
}

// Needs prDAO positioned on the formula whose result is being saved, since the field number and
// the quadro are read from its current row. The dataset is opened only once, and later calls
// append to it.
void TOKA_EMP_TIPIGERREGMGR::GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor) {
  if (!Active()) SelectVazio();
  Append();
  SetCODEMP(prEmp);
  SetCODPERIODO(prPer);
  SetREFERENCIA(prRef);
  SetNUMCAMPO(prDAO->CampoInteiro("BDNUMCAMPOIPI"));
  SetCODQIPI(prDAO->CampoInteiro("BDCODQIPI"));
  FN("BDVALOR").SetAsFloat(prValor);
  Post();
}

void TOKA_EMP_TIPIGERREGMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  // The inherited save has already put a value rounded to 4 places in this column; this replaces
  // it with the unrounded result.
  FN("BDVALOR").SetAsFloat(FValCampo);
  // The quadro comes from the parser's current formula row, so without a parser the column is left
  // as it was.
  if (FParser) SetCODQIPI(FParser->FDAOFormulas->CampoInteiro("BDCODQIPI"));
  Post();
}

std::string TOKA_EMP_TIPIGERREGMGR::GetConsultaTreeViewGroup(TComponent* /*prSender*/, const std::string& prFields,
                                                             const std::string& prWhere, int prCODEMP,
                                                             int prRefInicial, int prRefFinal,
                                                             const std::string& prGroup, const std::string& prOrder) {
  TTextoSQL w(" from SP_OKA_TREEVIEW_CONS_IPI(");
  // The two nulls stand where GetRetornaCalculoIPI passes its quadro and general arguments, so
  // this query narrows neither.
  w << prCODEMP << ", " << prRefInicial << ", " << prRefFinal << ", null, null)";
  // The callers pass bare lists and conditions, without the SQL keywords; blank ones leave their
  // clause out, and a blank field list becomes all columns.
  std::string s = "SELECT " + (Trim(prFields).empty() ? std::string(" * ") : prFields) + w.Texto();
  if (!Trim(prWhere).empty()) s += " where " + prWhere;
  if (!Trim(prGroup).empty()) s += " group by " + prGroup;
  if (!Trim(prOrder).empty()) s += " order by " + prOrder;
  return s;
}

std::string TOKA_EMP_TIPIGERREGMGR::GetConsultaTreeViewGroupEmpresas(TComponent* /*prSender*/, int prCodEmp,
                                                                     int /*prRefFinal*/) {
  TTextoSQL w(
      "select R.BDCODEMP, E.BDNOMEMP from OKA_EMP_TIPIGERREG R join TEMPRESAS E on (E.BDCODEMP = R.BDCODEMP)");
  if (prCodEmp > 0) w << " where R.BDCODEMP = " << prCodEmp;
  // Grouping reduces the many result rows of a company to one line.
  w << " group by R.BDCODEMP, E.BDNOMEMP order by R.BDCODEMP";
  return w.Texto();
}

void TOKA_EMP_TIPIGERREGMGR::GetRetornaCalculoIPI(int prCodEmp, int prRefInicial, int prRefFinal, int prQuadro,
                                                  int prGeral, const std::string& prOrder) {
  TTextoSQL w(
      "select BDCODEMP, BDNOMEMP, BDCODCONF, BDREFERENCIA, BDCODPERIODO, BDCODQUADRO, BDDESCQUADRO, BDNUMCAMPO, "
      "BDDESCFORM, BDVALOR from SP_OKA_TREEVIEW_CONS_IPI(");
  w << prCodEmp << ", " << prRefInicial << ", " << prRefFinal << ", " << prQuadro << ", " << prGeral << ")";
  std::string s = w.Texto();
  if (!Trim(prOrder).empty()) s += " order by " + prOrder;
  CommandText(s, eaOpen);
}

// ---- header

TOKA_EMP_TIPIGERMGR* TOKA_EMP_TIPIGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  auto* w = CriaMgrTabela<TOKA_EMP_TIPIGERMGR>(prOwner, LigacaoTabela("OKA_EMP_TIPIGER", prCad));
  w->Criar_Contabilizacao(100);
  // The header manager is the owner, so the row manager is freed with it. The saving and posting
  // methods use this pointer without testing it, so the object has to be created here.
  w->FDAOIPIGERREG = TOKA_EMP_TIPIGERREGMGR::CreateMGR(w, prCad);
  return w;
}

bool TOKA_EMP_TIPIGERMGR::Inicializa() {
  TOKA_EMP_TIPIGER::Inicializa();
  FComboPeriodo = nullptr;
  FTipoTotalIPI = ttMensal;
  FImpJaLancado = 0;
  FTIPOINTIPI = 0;
  FIsRecontab = false;
  FOutrosDebitos = FEstornoDebitos = FOutrosCreditos = FEstornoCreditos = Currency();
  return true;
}

void TOKA_EMP_TIPIGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAIPI";
  FCampoSequencial = "BDNUMCAMPOIPI";
  FCampoConfiguracao = "BDCODCONFIPI";
  FCampoConfCadEmp = "BDCODCONFIPI";
  FTabelaFormula = "OKA_BASE_TCONFIPIFORM";
  FCampoQuadro = "BDCODQIPI";
  FTabelaQuadro = "OKA_BASE_TCONFIPIQ";
  FTabelaApuracao = "OKA_EMP_TIPIGERREG";
  SettabelaOnline("TOL_OKA_EMP_TIPIGER");
}

int TOKA_EMP_TIPIGERMGR::GetConfiguracaoEmpresa(int prEmpresa) { return GetConfiguracaoCadastroEmpresa(prEmpresa); }

void TOKA_EMP_TIPIGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      "select F.*, C.BDSOMARFILIAISIPI from OKA_BASE_TCONFIPIFORM F join OKA_BASE_TCONFIPIQ Q on (Q.BDCODQIPI = "
      "F.BDCODQIPI) join OKA_BASE_TCONFIPI C on (C.BDCODCONFIPI = F.BDCODCONFIPI) where F.BDCODCONFIPI = ");
  w << FConfAtu
    << " and Q.BDTIPO > 0 and coalesce(upper(F.BDCAMPOINATIVO), 'FALSE') <> 'TRUE' order by F.BDNUMCAMPOIPI";
  TSQLMGR* f = FParser->FDAOFormulas;
  f->CommandText(w.Texto());
  f->First();
  // The join repeats the plan's branch flag on each formula row, so the first row is enough. A
  // plan with no formulas to calculate gives false.
  FParser->SetMatrizFilial(!f->Eof() && UpperCase(Trim(f->CampoTexto("BDSOMARFILIAISIPI"))) == "TRUE");
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TOKA_EMP_TIPIGER::SetCarregaFormulas();
}

void TOKA_EMP_TIPIGERMGR::Gravar() {
  TOKA_EMP_TIPIGER::Gravar();
  SetCODCONFIPI(FConfAtu);
}

void TOKA_EMP_TIPIGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  Gravar();
  // Gravar only fills the row, so the post is made here. The header is stored before the first
  // result row, and the row dataset is then opened empty to receive the appends.
  Post();
  FDAOIPIGERREG->SelectVazio();
}

void TOKA_EMP_TIPIGERMGR::GravaResult() {
  TOKA_EMP_TIPIGER::GravaResult();
  FDAOIPIGERREG->GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, FParser->FDAOFormulas, FValCampo);
}

bool TOKA_EMP_TIPIGERMGR::OnLine() {
  // Outside the on-line step, or when the company does not post IPI from the assessment, nothing
  // is queued and the step still succeeds.
  if (!EmPassoOnLine()) return true;
  if (GetTotalPelaApuracao("BDTIPOINTIPI")) ExecutaContabilizacao(true);
  return true;
}

void TOKA_EMP_TIPIGERMGR::CompletaCalculo() { TOKA_EMP_TIPIGER::CompletaCalculo(); }

void TOKA_EMP_TIPIGERMGR::Execute(TComponent* prOwner) {
  FImpJaLancado = 0;
  // The last item of the combo means all periods. The count is tested first because an empty combo
  // has index -1, which would equal its count minus one.
  const bool wTodos = FComboPeriodo && FComboPeriodo->Items() && FComboPeriodo->Items()->Count() > 0 &&
                      FComboPeriodo->ItemIndex() == FComboPeriodo->Items()->Count() - 1;
  if (!wTodos || FTipoTotalIPI == ttMensal) {
    TOKA_EMP_TIPIGER::Execute(prOwner);
    return;
  }
  const std::vector<TTipoPerApuracao> wPeriodos =
      FTipoTotalIPI == ttQuinzenal ? std::vector<TTipoPerApuracao>{ta1_Quinzena, ta2_Quinzena}
                                   : std::vector<TTipoPerApuracao>{ta1_Decendio, ta2_Decendio, ta3_Decendio};
  // Each period is a full run of its own. FImpJaLancado is reset once before the loop, so a "yes
  // to all" given in the first period also covers the next ones.
  for (TTipoPerApuracao p : wPeriodos) {
    SetPerApu(p);
    TOKA_EMP_TIPIGER::Execute(prOwner);
  }
}

bool TOKA_EMP_TIPIGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TIPIGER::GetValidaEmpresa(prEmpresa)) return false;
  // Headers of a kind of period other than the run's: a ten-day run keeps the other ten-day periods
  // of its months, a half-month run the other half.
  auto wCondicao = [&](TTextoSQL& w) {
    // Without a final reference the range is the initial month alone. The query and the delete
    // share this condition, so what is deleted is what the user was asked about; both must alias
    // the table as ger.
    w << " where ger.BDCODEMP = " << prEmpresa << " and ger.BDREFERENCIA between " << FRefIni << " and "
      << (FRefFim > 0 ? FRefFim : FRefIni) << " and ger.BDCODPERIODO not in (";
    const std::vector<int> c = uOKA_EMP_TIPIGERDBMGR_::CodigosFamilia(FPerApu);
    for (size_t i = 0; i < c.size(); ++i) {
      if (i) w << ", ";
      w << c[i];
    }
    w << ")";
  };
  TTextoSQL s(
      "select first 1 T.BDDESCRICAO from OKA_EMP_TIPIGER ger left join TTIPOSPERIODO T on (T.BDCODPERIODO = "
      "ger.BDCODPERIODO)");
  wCondicao(s);
  const auto l = Conexao().ConsultaSQL(s.Texto());
  if (l.empty()) return true;
  // "Yes to all" stays in the field and silences the question for the following companies; a plain
  // "yes" covers this company only and the next one asks again.
  if (FImpJaLancado != mrYesToAll)
    FImpJaLancado = MessageDlgKVT("Existe apuração para esta empresa, porém no período \"" + l[0][0].AsStringDef() +
                                      "\".\rCaso dê continuidade ao processo, os registros de outros períodos serão "
                                      "perdidos.\rDeseja continuar?",
                                  mtConfirmation, TMsgDlgButtons{mbNo, mbYes, mbYesToAll}, 0,
                                  {"Não", "Sim", "Sim p/ todos"});
  if (FImpJaLancado != mrYes && FImpJaLancado != mrYesToAll) return false;
  // The headers go with their results, link rows and postings (the header's delete trigger).
  TTextoSQL d("delete from OKA_EMP_TIPIGER ger");
  wCondicao(d);
  TEscopoTransacao wTransacao(Conexao());
  Conexao().ExecSQL(d.Texto());
  wTransacao.Commit();
  return true;
}

bool TOKA_EMP_TIPIGERMGR::ExisteApuracaoIPI(TComponent* /*prOwner*/, int prCODEMP, int prRefIni, int prRefFin) {
  TTextoSQL w("select count(*) from OKA_EMP_TIPIGER");
  std::vector<std::string> c;
  // A bound of zero or less is left out; with none given, one header of any company makes the
  // answer true.
  if (prCODEMP > 0) c.push_back("BDCODEMP = " + std::to_string(prCODEMP));
  if (prRefIni > 0) c.push_back("BDREFERENCIA >= " + std::to_string(prRefIni));
  if (prRefFin > 0) c.push_back("BDREFERENCIA <= " + std::to_string(prRefFin));
  std::string s = w.Texto();
  for (size_t i = 0; i < c.size(); ++i) s += (i ? " and " : " where ") + c[i];
  return Conexao().ValorSQL(s).AsInt64Def() > 0;
}

// ---- posting of assessed values

double TOKA_EMP_TIPIGERMGR::GetNumCampoQuadro(int prNumItemOnline) {
  return GetSomaCamposItem(prNumItemOnline, "IPI", *FDAOIPIGERREG);
}

void TOKA_EMP_TIPIGERMGR::GetTotCFOP() {
  if (!FDAOTOTCFOP) FDAOTOTCFOP = TSQLMGR::CreateMgr(this);
  TTextoSQL w;
  // Entries and exits are summed apart per nature and payment condition. The movement comes from
  // the first digit of the nature: 1102 is an entry, 5102 an exit. Cancelled documents and items
  // without IPI are left out.
  for (const char* t : {"ENT", "SAI"}) {
    if (std::string(t) == "SAI") w << " union all ";
    w << "select sum(I.BDVLRIPI) as BDVLRIPI, I.BDCODNAT, M.BDCONDPGTO, iif(substring(cast(I.BDCODNAT as "
         "varchar(12)) from 1 for 1) in ('1', '2', '3'), 'Entrada', 'Saída') as BDMOVIMENTO from ";
    w.Identificador(std::string("OKA_EMP_TMOV") + t + "ITENS") << " I join ";
    w.Identificador(std::string("OKA_EMP_TMOV") + t)
        << " M on (M.BDCODEMP = I.BDCODEMP and M.BDCHAVE = I.BDCHAVE) where M.BDCODEMP = " << FEmpAtu
        << " and M.BDREFLAN = " << FRefAtu
        << " and M.BDDATACANC is null and I.BDVLRIPI > 0 group by I.BDCODNAT, M.BDCONDPGTO";
  }
  FDAOTOTCFOP->CommandText(w.Texto());
}

void TOKA_EMP_TIPIGERMGR::ExecutaContabilizacao(bool prCarregaContas) {
  FdaoGetItem = TSQLMGR::CreateMgr(this);
  FComplementoInconsitencia.clear();
  FCFOP.clear();
  FCondicao.clear();
  const Currency wCreditos(GetNumCampoQuadro(65)), wDebitos(GetNumCampoQuadro(66)),
      wCompensacao(GetNumCampoQuadro(131));
  // In a re-posting the kind was already read from the new plan and must not be replaced by the
  // company's current one.
  if (!FIsRecontab) FTIPOINTIPI = FDaoTipoInt.FTIPOINTIPI;
  const bool wPorCFOP = FTIPOINTIPI == 4;
  if (prCarregaContas)
    GetCarregaPlanoDeContabilizacao({"03.002.000000005", "03.001.000000002"},
                                    wDebitos.Raw() > 0 || wCreditos.Raw() > 0, true, false);
  FOutrosDebitos = Currency(GetNumCampoQuadro(728));
  FEstornoDebitos = Currency(GetNumCampoQuadro(731));
  FOutrosCreditos = Currency(GetNumCampoQuadro(730));
  FEstornoCreditos = Currency(GetNumCampoQuadro(729));
  const TDateTime wData = GetDataLancamentoContabil();
  // All accounts are looked up before anything is queued. A missing account for entry, exit or
  // compensation is an error that sets the rollback flag and stops the postings; for the four
  // adjustments it is tolerated.
  auto wContas = [&](const char* prNome, TipoLanOnline prTipo, bool prPegar, bool prErro) {
    return GetContas(GetFormulaApuImp(prNome, "IPI"), prTipo, prPegar, wData, prErro, false, "");
  };
  const bool wAmbos = wCreditos.Raw() != 0 && wDebitos.Raw() != 0;
  TConf_Online_Lista lEntrada = wContas("ENTRADAIPI", ttoApuIPIEntrada, wCreditos.Raw() > 0 && !wPorCFOP, true);
  TConf_Online_Lista lSaida = wContas("SAIDAIPI", ttoApuIPISaida, wDebitos.Raw() > 0 && !wPorCFOP, true);
  TConf_Online_Lista lCompensacao = wContas("COMPENSACAOIPI", ttoApuIPICompensacao, wAmbos, true);
  TConf_Online_Lista lOutDeb = wContas("OUTROSDEBIPI", ttoApuIPIOUTDEB, FOutrosDebitos.Raw() > 0, false);
  TConf_Online_Lista lEstDeb = wContas("ESTORNODEBIPI", ttoApuIPIESTORNODEB, FEstornoDebitos.Raw() > 0, false);
  TConf_Online_Lista lOutCred = wContas("OUTROSCREDIPI", ttoApuIPIOUTCRED, FOutrosCreditos.Raw() > 0, false);
  TConf_Online_Lista lEstCred = wContas("ESTORNOCREDIPI", ttoApuIPIESTORNOCRED, FEstornoCreditos.Raw() > 0, false);
  if (!GetRollBackExecucao()) {
    AddLanc(lOutDeb, FOutrosDebitos, ttoApuIPIOUTDEB, thvApurIPI_TotalCFOP);
    AddLanc(lEstDeb, FEstornoDebitos, ttoApuIPIESTORNODEB, thvApurIPI_TotalCFOP);
    AddLanc(lOutCred, FOutrosCreditos, ttoApuIPIOUTCRED, thvApurIPI_TotalCFOP);
    AddLanc(lEstCred, FEstornoCreditos, ttoApuIPIESTORNOCRED, thvApurIPI_TotalCFOP);
    if (!wPorCFOP) {
      AddLanc(lSaida, wDebitos, ttoApuIPISaida, thvApurIPI_Saida);
      // The part of the credits used in compensation is taken off here: credits of 1000 with a
      // compensation of 200 post 800.
      AddLanc(lEntrada, wCreditos - wCompensacao, ttoApuIPIEntrada, thvApurIPI_Entrada);
    }
    if (wAmbos) {
      // The credits compensate the debits up to the debits.
      const Currency wCompensado = wCreditos.Raw() > wDebitos.Raw() ? wDebitos : wCreditos;
      AddLanc(lCompensacao, wCompensado, wPorCFOP ? ttoApuIPITotCFOPCompensacao : ttoApuIPICompensacao,
              thvApurIPI_Compesacao);
    }
  }
  if (wPorCFOP && (wDebitos.Raw() > 0 || wCreditos.Raw() > 0)) {
    GetTotCFOP();
    for (FDAOTOTCFOP->First(); !FDAOTOTCFOP->Eof(); FDAOTOTCFOP->Next()) {
      const int wNatureza = FDAOTOTCFOP->CampoInteiro("BDCODNAT");
      const int wCondicao = FDAOTOTCFOP->CampoInteiro("BDCONDPGTO");
      const Currency wTotal = FDAOTOTCFOP->CampoMoeda("BDVLRIPI");
      FCFOP = std::to_string(wNatureza);
      FCondicao = wCondicao == 0 ? "Vista" : wCondicao == 1 ? "Prazo" : "Outras";
      // Set before the account lookup so that an error names the nature concerned, and cleared
      // after the loop so that later errors do not carry it.
      FComplementoInconsitencia = " - CFOP: " + TNaturezaOperacao::GetMascaraNatureza(wNatureza, true);
      // The account formula depends on the payment condition: nature 5102 gives NATVIPI(5102) for
      // condition 0, NATPIPI(5102) for 1 and NATOIPI(5102) for the rest.
      const std::string wNome = std::string(wCondicao == 0 ? "NATVIPI(" : wCondicao == 1 ? "NATPIPI(" : "NATOIPI(") +
                                std::to_string(wNatureza) + ")";
      TConf_Online_Lista l = GetContas(wNome, ttoApuIPITotalCFOP, wTotal.Raw() > 0, wData, true, false, "");
      // After a missing account no further total is queued, but the loop goes on looking up
      // accounts so that the other missing ones are reported too.
      if (wTotal.Raw() > 0 && !GetRollBackExecucao()) AddLanc(l, wTotal, ttoApuIPITotalCFOP, thvApurIPI_TotalCFOP);
    }
    FComplementoInconsitencia.clear();
  }
  CompletaVerificacaoVinculoTotalizacao();
}

// ---- re-posting

bool TOKA_EMP_TIPIGERMGR::ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo,
                                        int prEmpresa, TInconsistencias_KVT* prInconsistencia) {
  TOKA_EMP_TIPIGER::ReContabiliza(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, prInconsistencia);
  TTextoSQL p("select BDTIPOINTIPI from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  p << prPlanoNovo;
  FTIPOINTIPI = static_cast<int>(Conexao().ValorSQL(p.Texto()).AsInt64Def());
  FIsRecontab = true;
  // Only kinds 1 and 4 post from the assessment here; with any other the method ends successfully
  // without posting.
  if (FTIPOINTIPI != 1 && FTIPOINTIPI != 4) return true;
  FInconsistencia = prInconsistencia;
  // The table and column names must be set first, because a re-posting does not pass through the
  // normal run.
  SetNomeCampoTabela();
  ReContabilizaCabecalhos(prDataInicial, prDataFinal, prPlanoNovo, prEmpresa, *FDAOIPIGERREG,
                          [this] { ExecutaContabilizacao(false); });
  // The list belongs to the caller, so the pointer is dropped once the headers are done.
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TIPIGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                            TDateTime prDataFinal, int /*prPlanoNovo*/,
                                                                            int prEmpresa) {
  // Sets the link table name that the delete statement is built on. The statements are only
  // returned, not run, and they do not depend on the new plan.
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita

/*
 * Runs the presumed-profit assessment of IRPJ and CSLL for a company and reference: it loads the
 * configuration's formulas, evaluates them in order, stores results and revenue rows, and posts
 * the totals to accounting. The header manager drives the work and owns the managers of the result
 * and revenue rows. CalculaValoresIniciais must run before CalculaPrincipal, because it opens the
 * row sets and copies the formula texts into a list that runs parallel to the formula dataset.
 * CalculaPrincipal moves through both together, and GravaResult relies on the dataset's current
 * row and on FLinhaAtual pointing to the same formula. The stored period code is FPerApu + 1
 * throughout.
 */
#include "assessment/presumed_profit/uOKA_EMP_TIRLPGERDBMGR.h"

#include <algorithm>

#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TIRLPGERDBMGR_ {

// The last month of the reference's quarter (a month outside 1..9 counts as the fourth quarter).
int FimTrimestre(int prRef) {
  // For 202405 the month is 5, the quarter ends in 6 and the result is 202406.
  const int wMes = prRef % 100;
  const int wFim = wMes >= 1 && wMes <= 3 ? 3 : wMes >= 4 && wMes <= 6 ? 6 : wMes >= 7 && wMes <= 9 ? 9 : 12;
  return (prRef / 100) * 100 + wFim;
}

// The quarter's end month is 3, 6, 9 or 12, so subtracting 2 never leaves the year: 202405 gives
// 202406 and then 202404.
int InicioTrimestre(int prRef) { return FimTrimestre(prRef) - 2; }

const char* const cTextoRetroativo =
    "Total da receita acumulada correspondente à presunção de 16% ultrapassou o limite de 120.000,00 e serão "
    "calculados com presunção de 32% a partir desta apuração, ao emitir o Darf será adicionado o valor do IR "
    "retroativo!";

}  // namespace uOKA_EMP_TIRLPGERDBMGR_

// ---- result rows

TOKA_EMP_TIRLPGERREGMGR* TOKA_EMP_TIRLPGERREGMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TIRLPGERREGMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TIRLPGERREG", prCad, false, false, "", "TBOKA_EMP_TIRLPGERREG"));
}

// "first 0" brings the columns but no rows, which is all that GravarReg needs to append.
void TOKA_EMP_TIRLPGERREGMGR::SelectVazio() { CommandText("select first 0 * from OKA_EMP_TIRLPGERREG"); }

void TOKA_EMP_TIRLPGERREGMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAIRLP";
  FCampoSequencial = "BDNUMCAMPOIRLP";
  FCampoConfiguracao = "BDCODCONFIRLP";
  FTabelaFormula = "OKA_BASE_TCONFIRLPFORM";
  FCampoQuadro = "BDCODQIRLP";
  FTabelaQuadro = "OKA_BASE_TCONFIRLPQ";
}

// prDAO must stand on the formula being stored, since the field number and the quadro come from
// its current row. The table is opened only when closed, so successive calls add to the same set.
void TOKA_EMP_TIRLPGERREGMGR::GravarReg(int prEmp, int prRef, int prPer, TDAOFactory* prDAO, double prValor) {
  if (!Active()) SelectVazio();
  Append();
  SetCODEMP(prEmp);
  SetCODPERIODO(prPer);
  SetREFERENCIA(prRef);
  SetNUMCAMPO(prDAO->CampoInteiro("BDNUMCAMPOIRLP"));
  SetCODQIRLP(prDAO->CampoInteiro("BDCODQIRLP"));
  FN("BDVALOR").SetAsFloat(prValor);
  Post();
}

// Only builds the text; the caller runs it. A fragment made of blanks counts as absent, and blank
// fields become " * ". The fragments go in without their keywords, which are added here.
std::string TOKA_EMP_TIRLPGERREGMGR::GetConsultaTreeViewGroup(TComponent* /*prSender*/, const std::string& prFields,
                                                              const std::string& prWhere, int prCodEmp,
                                                              int prRefInicial, int prRefFinal,
                                                              const std::string& prGroup,
                                                              const std::string& prOrder) {
  TTextoSQL w(" from SP_OKA_TREEVIEW_CONS_IRLP(");
  w << prCodEmp << ", " << prRefInicial << ", " << prRefFinal << ", null, null)";
  std::string s = "SELECT " + (Trim(prFields).empty() ? std::string(" * ") : prFields) + w.Texto();
  if (!Trim(prWhere).empty()) s += " where " + prWhere;
  if (!Trim(prGroup).empty()) s += " group by " + prGroup;
  if (!Trim(prOrder).empty()) s += " order by " + prOrder;
  return s;
}

// The grouping reduces the many result rows of a company to one line. The inner join leaves out a
// company that has no row in TEMPRESAS.
std::string TOKA_EMP_TIRLPGERREGMGR::GetConsultaTreeViewGroupEmpresas(TComponent* /*prSender*/, int prCodEmp,
                                                                      int /*prReferencia*/) {
  TTextoSQL w(
      "select R.BDCODEMP, E.BDNOMEMP from OKA_EMP_TIRLPGERREG R join TEMPRESAS E on (E.BDCODEMP = R.BDCODEMP)");
  if (prCodEmp > 0) w << " where R.BDCODEMP = " << prCodEmp;
  w << " group by R.BDCODEMP, E.BDNOMEMP order by R.BDCODEMP";
  return w.Texto();
}

// Uses the same procedure as the tree query, but fills its last two arguments with the quadro and
// the general flag, where the tree query passes null.
void TOKA_EMP_TIRLPGERREGMGR::GetRetornaCalculoIRLP(int prCodEmp, int prRefInicial, int prRefFinal, int prQuadro,
                                                    int prGeral, const std::string& prOrder) {
  TTextoSQL w(
      "select bdcodemp, bdnomemp, bdcodconf, bdreferencia, bdcodperiodo, bdcodquadro, bddescquadro, bdnumcampo, "
      "bddescform, bdvalor from SP_OKA_TREEVIEW_CONS_IRLP(");
  w << prCodEmp << ", " << prRefInicial << ", " << prRefFinal << ", " << prQuadro << ", " << prGeral << ")";
  std::string s = w.Texto();
  if (!Trim(prOrder).empty()) s += " order by " + prOrder;
  CommandText(s, eaOpen);
}

// ---- revenue rows

TOKA_EMP_TIRLPGERREGRECEITASMGR* TOKA_EMP_TIRLPGERREGRECEITASMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TIRLPGERREGRECEITASMGR>(
      prOwner,
      LigacaoTabela("OKA_EMP_TIRLPGERREGRECEITAS", prCad, false, false, "", "tbOKA_EMP_TIRLPGERREGRECEITAS"));
}

void TOKA_EMP_TIRLPGERREGRECEITASMGR::SetNomeCampoTabela() {
  FTabelaApuracao = "OKA_EMP_TIRLPGERREGRECEITAS";
  FCampoQuadro = "BDCODQIRLP";
}

// Loads the rows of one company, period and reference. GravaReg searches only within this set to
// decide between editing and appending.
void TOKA_EMP_TIRLPGERREGRECEITASMGR::AbreChave(int prEmp, int prPer, int prRef) {
  TTextoSQL w("select * from OKA_EMP_TIRLPGERREGRECEITAS where BDCODEMP = ");
  w << prEmp << " and BDCODPERIODO = " << prPer << " and BDREFERENCIA = " << prRef;
  CommandText(w.Texto());
}

// Writes the values held in the object's fields, so they must be filled before the call. Nothing
// is written while FGravaRegistro is false, the state in which CalculaValoresIniciais leaves it
// for each reference.
void TOKA_EMP_TIRLPGERREGRECEITASMGR::GravaReg() {
  if (!FGravaRegistro) return;
  if (!Active()) AbreChave(FCodemp, FPer, FRef);
  // Several formulas can lead here for the same quarter and quadro. The search by the five key
  // columns makes a later write update the existing row instead of adding a duplicate.
  if (SearchKey("BDCODEMP;BDCODPERIODO;BDREFERENCIA;BDTRIMESTRE;BDCODQIRLP",
                {Variant(FCodemp), Variant(FPer), Variant(FRef), Variant(FTrimestre), Variant(FCodQIRLP)}))
    Edit();
  else
    Append();
  SetCODEMP(FCodemp);
  SetCODPERIODO(FPer);
  SetREFERENCIA(FRef);
  FN("BDTRIMESTRE").SetAsInteger(FTrimestre);
  FN("BDCODQIRLP").SetAsInteger(FCodQIRLP);
  FN("BDCODLIMITE").SetAsInteger(FCodLimite);
  FN("BDRECEITATRIMESTRE").SetAsCurrency(FReceitaTrimestre);
  FN("BDRECEITAACUMULADA").SetAsCurrency(FReceitaAcumulada);
  FN("BDEXCEDENTETRIMESTRE").SetAsCurrency(FExcedenteTrimestre);
  FN("BDRECEITAINFERIOR").SetAsCurrency(FReceitaInferior);
  FN("BDBCGERAL").SetAsCurrency(FBcGeral);
  // The position in this list is the index in FBases, so the order must not change on one side
  // alone. The second half repeats the first with the percentage raised by a tenth: index 1 is 8
  // and index 6 is 8.8, index 4 is 32 and index 9 is 35.2.
  const char* const cBases[] = {"BDBASE_1_6",  "BDBASE_8",   "BDBASE_12",   "BDBASE_16",   "BDBASE_32",
                                "BDBASE_1_76", "BDBASE_8_8", "BDBASE_13_2", "BDBASE_17_6", "BDBASE_35_2"};
  for (int i = 0; i < 10; ++i) FN(cBases[i]).SetAsCurrency(FBases[i]);
  FN("BDVALORIRPJ").SetAsCurrency(FValorIRPJ);
  FN("BDVALORADICIONAL").SetAsCurrency(FValorAdicional);
  Post();
}

// ---- header

TOKA_EMP_TIRLPGERMGR* TOKA_EMP_TIRLPGERMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  // The row managers and the two query objects are created with the header as owner. The row
  // managers also receive the same prCad, so header and rows work on the same kind of module.
  auto* w = CriaMgrTabela<TOKA_EMP_TIRLPGERMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TIRLPGER", prCad, false, false, "", "TBOKA_EMP_TIRLPGER"));
  w->Criar_Contabilizacao(100);
  w->FDAOIRLPGERREG = TOKA_EMP_TIRLPGERREGMGR::CreateMGR(w, prCad);
  w->FOKA_EMP_TIRLPGERREGRECEITASMGR = TOKA_EMP_TIRLPGERREGRECEITASMGR::CreateMgr(w, prCad);
  w->FDaoDadosRecalculo = TSQLMGR::CreateMgr(w);
  w->FDaoLimites = TSQLMGR::CreateMgr(w);
  return w;
}

bool TOKA_EMP_TIRLPGERMGR::Inicializa() {
  TOKA_EMP_TIRLPGER::Inicializa();
  FImpJaLancado = 0;
  FInconsistencia1332.clear();
  std::fill(std::begin(FReceitas), std::end(FReceitas), 0.0L);
  FDiferenca = FDeducaoTotal = 0;
  FRefLimites = 0;
  return true;
}

// These names steer the shared engine and are also read here, for instance FCampoFormula when the
// formula texts are copied. They must be set before any step that loads or walks the formulas.
void TOKA_EMP_TIRLPGERMGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULAIRLP";
  FCampoSequencial = "BDNUMCAMPOIRLP";
  FCampoConfiguracao = "BDCODCONFIRLP";
  FTabelaFormula = "OKA_BASE_TCONFIRLPFORM";
  FCampoConfCadEmp = "BDCODCONFIRLP";
  FCampoQuadro = "BDCODQIRLP";
  FTabelaQuadro = "OKA_BASE_TCONFIRLPQ";
  FTabelaApuracao = "OKA_EMP_TIRLPGERREG";
  SettabelaOnline("TOL_OKA_EMP_TIRLPGER");
}

int TOKA_EMP_TIRLPGERMGR::GetConfiguracaoEmpresa(int prEmpresa) { return GetConfiguracaoCadastroEmpresa(prEmpresa); }

// Loads the formulas of FConfAtu and the two company settings that affect them. The increase link
// is a left join, so formulas without one stay in the list with a null BDNUMITEMMAJO.
void TOKA_EMP_TIRLPGERMGR::SetCarregaFormulas() {
  TTextoSQL w(
      "select F.*, V.BDNUMITEM as BDNUMITEMMAJO, V.BDCODIMPOSTO from OKA_BASE_TCONFIRLPFORM F join OKA_BASE_TCONFIRLPQ "
      "Q on (Q.BDCODQIRLP = F.BDCODQIRLP) left join OKA_BASE_TVINCMAJORACAOITEMIRLP V on (V.BDCHAVEVINCITEM = "
      "F.BDCHAVEVINCITEM) where F.BDCODCONFIRLP = ");
  // This order is the order of evaluation, and it also fixes which entry of FFormulasExecucao
  // belongs to which row.
  w << FConfAtu << " order by F.BDCODQIRLP, F.BDNUMCAMPOIRLP";
  FParser->FDAOFormulas->CommandText(w.Texto());
  FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, true);
  TTextoSQL e("select BDNAOMAJORARIRCSLL, BDDATAINIATIVEMP from TEMPRESAS where BDCODEMP = ");
  e << FEmpAtu;
  // Both settings are reset before the query, so a company without a row, or with a null date,
  // does not inherit the values of the company before it.
  FNaoMajorar = false;
  FDataIniAtividade = TDateTime();
  for (const auto& l : Conexao().ConsultaSQL(e.Texto())) {
    FNaoMajorar = !l[0].IsNull() && l[0].AsBoolean();
    if (!l[1].IsNull()) FDataIniAtividade = l[1].AsDateTime();
  }
  TOKA_EMP_TIRLPGER::SetCarregaFormulas();
}

// The configuration code is set between the base's save and the post, so that it goes into the
// same header row. The notice list is created once, owned by this object, and reused by later
// headers.
void TOKA_EMP_TIRLPGERMGR::Gravar() {
  TOKA_EMP_TIRLPGER::Gravar();
  SetCODCONFIRLP(FConfAtu);
  Post();
  if (!FInconsistencia_Retroativo) FInconsistencia_Retroativo = new TInconsistencias_KVT(this);
}

// The header is posted before any result row exists. The result set then starts empty, while the
// revenue set is opened with the rows already stored under the key, if there are any.
void TOKA_EMP_TIRLPGERMGR::CalculaValoresIniciais() {
  CarregaTiposIntegracao();
  Gravar();
  FDAOIRLPGERREG->SelectVazio();
  FOKA_EMP_TIRLPGERREGRECEITASMGR->AbreChave(FEmpAtu, FPerApu + 1, FRefAtu);
  FOKA_EMP_TIRLPGERREGRECEITASMGR->SetGravaRegistro(false);
  // Each reference starts from the configuration's formulas.
  FFormulasExecucao.clear();
  // Filled in dataset order without skipping rows, so entry n is the formula of row n.
  // CalculaPrincipal and GravaResult depend on this match.
  TSQLMGR* f = FParser->FDAOFormulas;
  for (f->First(); !f->Eof(); f->Next()) FFormulasExecucao.push_back(f->CampoTexto(FCampoFormula));
}

// FLinhaAtual advances together with the dataset. Anything called inside the loop must leave the
// dataset on its row, or a value would be stored under another field.
void TOKA_EMP_TIRLPGERMGR::CalculaPrincipal() {
  TSQLMGR* f = FParser->FDAOFormulas;
  FLinhaAtual = 0;
  for (f->First(); !f->Eof(); f->Next(), ++FLinhaAtual) {
    FNumCampo = f->CampoInteiro(FCampoSequencial);
    // Set before the evaluation, so that an error in a formula is reported with its quadro and
    // field.
    FParser->SetMensagemErroFormula("Quadro " + f->CampoTexto(FCampoQuadro) + " Campo " + std::to_string(FNumCampo) +
                                    ": ");
    // The text comes from the list and not from the dataset column, so a change made to the list
    // for this reference takes effect. A null result is stored as zero.
    const Variant v = FParser->Execute(FFormulasExecucao.at(FLinhaAtual), FEmpAtu, std::to_string(FRefAtu),
                                       DataBarras(FDataIni), DataBarras(FDataFim), FPerApu, FWhereEmp, "");
    FValCampo = v.IsNull() ? 0.0 : v.AsFloat();
    GravaResult();
  }
}

// Runs once per formula, right after its evaluation, with the dataset still on that row. The
// adjustments come before the result is written and are left out for companies marked in
// BDNAOMAJORARIRCSLL.
void TOKA_EMP_TIRLPGERMGR::GravaResult() {
  TOKA_EMP_TIRLPGER::GravaResult();
  if (!FNaoMajorar) AjustesFormulas();
  TSQLMGR* f = FParser->FDAOFormulas;
  // In a quarterly run with this setting on, only the closing month stores results: 202404 and
  // 202405 write nothing, and 202406 writes its rows. In the other cases each reference stores its
  // own.
  if (WP_SEQUENCIARELATORIO() && FPerApu == taTrimestral) {
    const int wFim = uOKA_EMP_TIRLPGERDBMGR_::FimTrimestre(FRefAtu);
    if (FRefAtu == wFim) FDAOIRLPGERREG->GravarReg(FEmpAtu, wFim, FPerApu + 1, f, FValCampo);
  } else {
    FDAOIRLPGERREG->GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, f, FValCampo);
  }
  // This condition is only the first gate; GravaReg still returns without writing when its own
  // flag is off.
  if (f->CampoInteiro("BDNUMITEMMAJO") > 5) FOKA_EMP_TIRLPGERREGRECEITASMGR->GravaReg();
  // The formula is compared in upper case, so the spelling typed in the configuration does not
  // matter. The notice is only kept here, and only for a positive value; GetObjCarregaForm shows
  // it later.
  if (Pos("TTVALOIRLPRETROATIVO()", UpperCase(Trim(FFormulasExecucao.at(FLinhaAtual)))) > 0 && FValCampo > 0)
    FInconsistencia1332 = uOKA_EMP_TIRLPGERDBMGR_::cTextoRetroativo;
}

// A database error that carries "ex_bloqlan" becomes a message naming the reference and the
// company. Other errors are thrown on unchanged.
void TOKA_EMP_TIRLPGERMGR::ExcluiApuracaoAnterior() {
  try {
    TOKA_EMP_TIRLPGER::ExcluiApuracaoAnterior();
  } catch (const std::exception& e) {
    if (Pos("ex_bloqlan", LowerCase(e.what())) == 0) throw;
    throw Exception("Período bloqueado: a apuração de " + GetRefComBarras(FRefAtu) + " da empresa " +
                    std::to_string(FEmpAtu) + " não pode ser refeita.");
  }
}

// Closing comes after the base's completion, which may still need the open rows.
void TOKA_EMP_TIRLPGERMGR::CompletaCalculo() {
  TOKA_EMP_TIRLPGER::CompletaCalculo();
  FDAOIRLPGERREG->Close();
  FOKA_EMP_TIRLPGERREGRECEITASMGR->Close();
}

// Returns true whether or not anything was posted, so a company that does not post from the
// assessment is not treated as a failure.
bool TOKA_EMP_TIRLPGERMGR::OnLine() {
  if (EmPassoOnLine() && GetTotalPelaApuracao("BDTIPOINTIR")) ExecutaContabilizacao(true);
  return true;
}

// The pointer is null until Gravar has run once, hence the test. The list is executed even when
// this run added no notice, and no screen object is returned.
std::vector<TObjetoTela> TOKA_EMP_TIRLPGERMGR::GetObjCarregaForm() {
  if (FInconsistencia_Retroativo) {
    if (!FInconsistencia1332.empty()) FInconsistencia_Retroativo->Add_Informativo(FInconsistencia1332);
    FInconsistencia_Retroativo->Execute();
  }
  return {};
}

// ---- results of the other kind of period

std::string TOKA_EMP_TIRLPGERMGR::GetDescPeriodo() {
  // Names the kind of period that is not being run, because the text goes into the question about
  // results of the other kind.
  return FPerApu == taTrimestral ? "\"Trimestral antecipado\"" : "Trimestral";
}

// Widens the run to whole quarters, since a quarterly result may be stored under a month outside
// the references asked for. A run from 202405 to 202408 looks from 202404 to 202409; with FRefFim
// zero it looks from 202404 to 202406. The count and the delete share this filter, so what is
// removed is what the user was asked about.
std::string TOKA_EMP_TIRLPGERMGR::GetWhereOutroPeriodo(int prEmpresa) {
  TTextoSQL w(" where BDCODEMP = ");
  w << prEmpresa << " and BDREFERENCIA between " << uOKA_EMP_TIRLPGERDBMGR_::InicioTrimestre(FRefIni) << " and "
    << uOKA_EMP_TIRLPGERDBMGR_::FimTrimestre(FRefFim > 0 ? FRefFim : FRefIni) << " and BDCODPERIODO <> "
    << (FPerApu + 1);
  return w.Texto();
}

bool TOKA_EMP_TIRLPGERMGR::GetImpostoJaLancadoOutroPeriodo(int prEmpresa) {
  return Conexao().ValorSQL("select count(*) from OKA_EMP_TIRLPGER" + GetWhereOutroPeriodo(prEmpresa)).AsInt64Def() >
         0;
}

// Commit is reached only when the delete succeeds. A failure is turned into an entry in the
// inconsistency list, when there is one, and into false, so that GetValidaEmpresa leaves the
// company out and the run can go on.
bool TOKA_EMP_TIRLPGERMGR::ExcluiImpostoOutroPeriodo(int prEmpresa) {
  try {
    // The headers go with their results, revenue rows, link rows and postings (delete triggers).
    TEscopoTransacao wTransacao(Conexao());
    Conexao().ExecSQL("delete from OKA_EMP_TIRLPGER" + GetWhereOutroPeriodo(prEmpresa));
    wTransacao.Commit();
    return true;
  } catch (const std::exception& e) {
    const std::string wMotivo = Pos("ex_bloqlan", LowerCase(e.what())) > 0
                                    ? "Período bloqueado: a apuração de outro período não pode ser excluída."
                                    : TextoBancoUmaLinha(e.what());
    if (FInconsistencia)
      FInconsistencia->Add_Erro("Empresa " + std::to_string(prEmpresa) + ": " + wMotivo);
    return false;
  }
}

// False skips the company: when the base refuses it, when the user declines, or when the old
// results cannot be deleted.
bool TOKA_EMP_TIRLPGERMGR::GetValidaEmpresa(int prEmpresa) {
  if (!TOKA_EMP_TIRLPGER::GetValidaEmpresa(prEmpresa)) return false;
  if (!GetImpostoJaLancadoOutroPeriodo(prEmpresa)) return true;
  if (FImpJaLancado != mrYesToAll)
    FImpJaLancado = MessageDlgKVT("Existe apuração para esta empresa, porém no período " + GetDescPeriodo() +
                                      ".\rCaso dê continuidade ao processo, os registros de outros períodos serão "
                                      "perdidos.\rDeseja continuar?",
                                  mtConfirmation, TMsgDlgButtons{mbNo, mbYes, mbYesToAll}, 0,
                                  {"Não", "Sim", "Sim p/ todos"});
  if (FImpJaLancado == mrYes || FImpJaLancado == mrYesToAll) return ExcluiImpostoOutroPeriodo(prEmpresa);
  return false;
}

// ---- posting of assessed values

double TOKA_EMP_TIRLPGERMGR::GetNumCampoQuadro(int prNumItemOnline) {
  return GetSomaCamposItem(prNumItemOnline, "IRLP", *FDAOIRLPGERREG);
}

// Posts the IRPJ and then the CSLL from the result fields linked to accounting items. For each tax
// it reads the amounts, resolves the accounts of the three entries, and only then adds the
// entries.
void TOKA_EMP_TIRLPGERMGR::ExecutaContabilizacao(bool prCarregarContas) {
  FdaoGetItem = TEmpresasMGR::CreateMgr(this);
  TTextoSQL c("select BDCOMPPELAAPU from OKA_BASE_TCONFIRLP where BDCODCONFIRLP = ");
  c << FConfAtu;
  const Variant v = Conexao().ValorSQL(c.Texto());
  // A null flag counts as false. Without the flag the credit entry of both taxes is left out.
  const bool wCompPelaApu = !v.IsNull() && v.AsBoolean();
  const TDateTime wData = GetDataLancamentoContabil();
  struct TPasso {
    int Debito, Credito, Compensacao, SaldoCredor;
    const char *FormDebito, *FormCredito, *FormSaldo;
    TipoLanOnline TipoDebito, TipoCredito, TipoSaldo;
    TTipoHistVinc HistDebito, HistCredito, HistSaldo;
  };
  // The values follow the field order of TPasso. The order of the rows matters too: IRPJ comes
  // first, and a rollback raised there ends the loop before CSLL.
  const TPasso wPassos[] = {
      {67, 68, 69, 132, "IRSOBREVENDAS", "IRCOMPENSADO", "IRSALDOCREDOR", ttoApuIRLP_IR_SOBREVENDAS,
       ttoApuIRLP_IR_COMPENSADO, ttoApuIRLP_IR_SALDOCREDOR, thvApurIRCSLL_IRVendSer, thvApurIRCSLL_IRRFIRComp,
       thvApurIRCSLL_SalCredDev},
      {70, 71, 72, 133, "CSLLSOBREVENDAS", "CSLLRETIDA", "CSLLSALDOCREDOR", ttoApuIRLP_CSLL_SOBREVENDAS,
       ttoApuIRLP_CSLL_RETIDA, ttoApuIRLP_CSLL_SALDOCREDOR, thvApurIRCSLL_CSVendServ, thvApurIRCSLL_CSRetida,
       thvApurIRCSLL_SalCredDevCS},
  };
  bool wPrimeiro = true;
  for (const TPasso& p : wPassos) {
    // A missing account of the IRPJ stops the CSLL too.
    if (GetRollBackExecucao()) break;
    FDEBITO = Currency(GetNumCampoQuadro(p.Debito));
    FCREDITO = Currency(GetNumCampoQuadro(p.Credito));
    FCOMPENSACAO = Currency(GetNumCampoQuadro(p.Compensacao));
    // The accounting plan is loaded at most once, in the first pass, and not at all when
    // re-posting, which calls with false.
    if (wPrimeiro && prCarregarContas)
      GetCarregaPlanoDeContabilizacao({"03.002.000000007"}, FDEBITO.Raw() > 0 || FCREDITO.Raw() > 0, true, false);
    wPrimeiro = false;
    const bool wAmbos = FDEBITO.Raw() != 0 && FCREDITO.Raw() != 0;
    const TConf_Online_Lista lDebito =
        GetContas(GetFormulaApuImp(p.FormDebito, "IRLP"), p.TipoDebito, FDEBITO.Raw() > 0, wData, true, false, "");
    const TConf_Online_Lista lCredito = GetContas(GetFormulaApuImp(p.FormCredito, "IRLP"), p.TipoCredito,
                                                  FCREDITO.Raw() > 0 && wCompPelaApu, wData, true, false, "");
    const TConf_Online_Lista lSaldo =
        GetContas(GetFormulaApuImp(p.FormSaldo, "IRLP"), p.TipoSaldo, wAmbos, wData, true, false, "");
    // Checked after the three lookups and before the first AddLanc, so a missing account leaves
    // none of this tax's entries added.
    if (GetRollBackExecucao()) break;
    AddLanc(lDebito, FDEBITO, p.TipoDebito, p.HistDebito);
    if (wCompPelaApu) AddLanc(lCredito, FCREDITO, p.TipoCredito, p.HistCredito);
    if (wAmbos) {
      // The balance entry takes the smaller amount: debit 1,000 and credit 300 give 300, and so do
      // debit 300 and credit 1,000. A compensation of 50 raises it to 350, provided the creditor
      // balance item is also above zero.
      Currency wSaldo = FCREDITO.Raw() > FDEBITO.Raw() ? FDEBITO : FCREDITO;
      if (FCOMPENSACAO.Raw() > 0 && GetNumCampoQuadro(p.SaldoCredor) > 0) wSaldo += FCOMPENSACAO;
      AddLanc(lSaldo, wSaldo, p.TipoSaldo, p.HistSaldo);
    }
  }
  // Reached after a break as well, so this check also runs when the loop stopped early.
  CompletaVerificacaoVinculoTotalizacao();
}

// Posts again from the stored headers without evaluating formulas. When the new plan has a
// BDTIPOINTIR other than zero, it returns true after the base's part and posts nothing here.
bool TOKA_EMP_TIRLPGERMGR::ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                                         TInconsistencias_KVT* prLista) {
  TOKA_EMP_TIRLPGER::ReContabiliza(prDataIni, prDataFim, prNovoPlano, prEmpresa, prLista);
  TTextoSQL p("select BDTIPOINTIR from TPLANO_CONF_ONLINE where BDCODPLANOONLINE = ");
  p << prNovoPlano;
  if (Conexao().ValorSQL(p.Texto()).AsInt64Def() != 0) return true;
  // The caller's list is only borrowed for the posting below and is let go before returning, so
  // this object does not keep a pointer to it.
  FInconsistencia = prLista;
  SetNomeCampoTabela();
  ReContabilizaCabecalhos(prDataIni, prDataFim, prNovoPlano, prEmpresa, *FDAOIRLPGERREG,
                          [this] { ExecutaContabilizacao(false); });
  FInconsistencia = nullptr;
  return true;
}

std::vector<std::string> TOKA_EMP_TIRLPGERMGR::GetScriptDeleteIntermediarios(TDateTime prDataInicial,
                                                                             TDateTime prDataFinal,
                                                                             int /*prPlanoNovo*/, int prEmpresa) {
  // Sets the names itself, as ReContabiliza does, and so does not depend on an assessment having
  // run on this object.
  SetNomeCampoTabela();
  return GetScriptDeleteVinculosPeriodo(prDataInicial, prDataFinal, prEmpresa);
}

}  // namespace escrita

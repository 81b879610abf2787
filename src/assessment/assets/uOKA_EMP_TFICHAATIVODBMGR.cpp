/*
 * Computes, for each asset of the selected companies, one card per month of its appropriation
 * window, and builds the query behind the view of stored cards. CalculaAtivo drives the run: per
 * company it opens the assets and the formulas, per asset it derives the window and deletes cards
 * outside it, and per month it checks for a card, calculates and appends. The steps take few
 * parameters; they hand the current company, asset, month and totals to one another through
 * members, so each relies on the ones before it having run. One parser and one status frame serve
 * the whole run and end with it.
 */
#include "assessment/assets/uOKA_EMP_TFICHAATIVODBMGR.h"

#include <memory>

#include "assessment/assets/uParcelasCIAP.h"
#include "core/uEmpresas_BemMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TipoPerApuracao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uOKA_EMP_TFICHAATIVODBMGR_ {

// Ends the run's frame and parser whatever way the calculation leaves.
class TFimCalculo {
public:
  // Binds to the caller's pointers themselves, not to copies, so the destructor can also null the
  // members and no later code sees a deleted object.
  TFimCalculo(TfrStatusProcesso*& prStatus, TParserFormulaKVT*& prParser) : FStatus(prStatus), FParser(prParser) {}
  ~TFimCalculo() {
    if (FStatus) FStatus->Finalize();
    delete FStatus;
    FStatus = nullptr;
    delete FParser;
    FParser = nullptr;
  }
  // A copy going out of scope would end the frame and the parser while the run still uses them.
  TFimCalculo(const TFimCalculo&) = delete;
  TFimCalculo& operator=(const TFimCalculo&) = delete;

private:
  TfrStatusProcesso*& FStatus;
  TParserFormulaKVT*& FParser;
};

}  // namespace uOKA_EMP_TFICHAATIVODBMGR_

// ---- configuration formulas

TOKA_BASE_TCONFATIVAFORMMGR* TOKA_BASE_TCONFATIVAFORMMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TCONFATIVAFORMMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCONFATIVAFORM", prCad, false, false, "", "TBOKA_BASE_TCONFATIVAFORM"));
}

void TOKA_BASE_TCONFATIVAFORMMGR::GetConsulta(int prConfiguracao) {
  // A zero or negative configuration adds no filter, so the formulas of all configurations come
  // back.
  TTextoSQL w("select * from OKA_BASE_TCONFATIVAFORM");
  if (prConfiguracao > 0) w << " where BDCODCONFATIVO = " << prConfiguracao;
  w << " order by BDCODCONFATIVO, BDNUMCAMPO";
  CommandText(w.Texto(), eaOpen);
}

// ---- cards

TOKA_EMP_TFICHAATIVOMGR* TOKA_EMP_TFICHAATIVOMGR::CreateMGR(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TFICHAATIVOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TFICHAATIVO", prCad, false, false, "", "TBOKA_EMP_TFICHAATIVO"));
}

bool TOKA_EMP_TFICHAATIVOMGR::Inicializa() {
  TOKA_EMP_TFICHAATIVO::Inicializa();
  FParser = nullptr;
  FEditCODEMP = FEditCODBEM = nullptr;
  FEditDATAEMISSAOINI = FEditDATAEMISSAOFIN = nullptr;
  FOWNER = nullptr;
  FStatusProgresso = nullptr;
  FMr = mrNo;
  return true;
}

void TOKA_EMP_TFICHAATIVOMGR::SelectVazio() { CommandText("select * from OKA_EMP_TFICHAATIVO where bdCODEMP is null"); }

// The left join keeps assets that have no OKA_EMP_TBEM row; their ICMS and split arrive as null.
// The asset filter needs a code in both edits. A date filter also drops assets without an
// acquisition date, since a comparison with null is not true in SQL.
std::string TOKA_EMP_TFICHAATIVOMGR::GetSqlBem() {
  TTextoSQL w(
      "select B.BDCODEMP, B.BDCODBEM, B.BDNOMBEM, B.BDDATORIAQUIBEM, O.BDVALICMSBEM, O.BDDIVIDIRBEM from "
      "EMPRESAS_TBEM B left join OKA_EMP_TBEM O on (O.BDCODEMP = B.BDCODEMP and O.BDCODBEM = B.BDCODBEM) where "
      "B.BDCODEMP = ");
  w << FEMPATU;
  if (FEditCODBEM && FEditCODEMP && FEditCODBEM->GetCodigo() > 0 && FEditCODEMP->GetCodigo() > 0)
    w << " and B.BDCODBEM = " << FEditCODBEM->GetCodigo();
  if (FEditDATAEMISSAOINI && !FEditDATAEMISSAOINI->GetData().IsEmpty()) {
    w << " and B.BDDATORIAQUIBEM >= ";
    w.Data(FEditDATAEMISSAOINI->GetData());
  }
  if (FEditDATAEMISSAOFIN && !FEditDATAEMISSAOFIN->GetData().IsEmpty()) {
    w << " and B.BDDATORIAQUIBEM <= ";
    w.Data(FEditDATAEMISSAOFIN->GetData());
  }
  w << " order by B.BDCODBEM";
  return w.Texto();
}

// Looks up the configuration code right away and returns only the statement that reads its
// formulas, so FEMPATU must already be the company wanted. Descending order with "first 1" picks
// the latest parameters up to the working reference, or the latest of all when there is no working
// reference. With no parameters found, configuration 0 is asked for.
std::string TOKA_EMP_TFICHAATIVOMGR::GetSqlConfAtiva() {
  // The company's general parameters in force at the working reference.
  TTextoSQL c(
      "select first 1 P.BDCODCONFATIVO from OKA_BASE_TEMPPARGER P join TEMPRESAS_REF R on (R.BDCODEMP = P.BDCODEMP "
      "and R.BDREFEMP = P.BDREFEMP) where P.BDCODEMP = ");
  c << FEMPATU;
  if (GetRefMicro() > 0) c << " and P.BDREFEMP <= " << GetRefMicro();
  c << " order by P.BDREFEMP desc";
  const Variant v = Conexao().ValorSQL(c.Texto());
  TTextoSQL w("select bdNUMITEM, bdFORMULA from OKA_SP_CONSULTA_CONFATIVA(");
  w << (v.IsNull() ? 0 : v.AsInt64Def()) << ", NULL, NULL)";
  return w.Texto();
}

// The window starts in the acquisition month and counts it as the first installment, hence the
// minus one. Bought on 15/03/2020 with 48 installments, it runs from March 2020 to February 2024,
// and the dates become 01/03/2020 and 29/02/2024. These dates span the whole window; the month
// being calculated is held in FREFATU.
void TOKA_EMP_TFICHAATIVOMGR::SetPeriodos(TDateTime prDataAquisicao, const Variant& prDividir) {
  FParcelas = GetNumParcelasBem(prDividir);
  FREFINI = DateToRef(prDataAquisicao);
  FREFFIN = IncRef(FREFINI, FParcelas - 1);
  FDATAINI = "01/" + GetRefComBarras(FREFINI);
  FDATAFIN = FormatDateTime("dd/mm/yyyy", RefToLastDay(FREFFIN));
}

// Clears cards left by an earlier window, for instance after the acquisition date or the split
// changed. It needs SetPeriodos and FBEMATU set first, and uses its own dataset so that the open
// card table stays ready for Append.
void TOKA_EMP_TFICHAATIVOMGR::ExcluirCalculoAtivoOutrosPeriodos() {
  std::unique_ptr<TEmpresasMGR> w(TEmpresasMGR::CreateMgr(nullptr));
  TTextoSQL d("delete from OKA_EMP_TFICHAATIVO where BDCODEMP = ");
  d << FEMPATU << " and BDCODBEM = " << FBEMATU << " and (BDREFERENCIA < " << FREFINI
    << " or BDREFERENCIA > " << FREFFIN << ")";
  w->CommandText(d.Texto(), eaExecute);
}

void TOKA_EMP_TFICHAATIVOMGR::ExcluirCalculoAtivo() {
  std::unique_ptr<TEmpresasMGR> w(TEmpresasMGR::CreateMgr(nullptr));
  TTextoSQL d("delete from OKA_EMP_TFICHAATIVO where BDCODEMP = ");
  d << FEMPATU << " and BDCODBEM = " << FBEMATU << " and BDREFERENCIA = " << FREFATU;
  w->CommandText(d.Texto(), eaExecute);
}

// True means the month must be left as it is. This is more than a test: when the user agrees to
// recalculate, it deletes the stored card and returns false, so the caller can append a new one
// without a duplicate.
bool TOKA_EMP_TFICHAATIVOMGR::ExisteCalculoAtivo() {
  std::unique_ptr<TEmpresasMGR> w(TEmpresasMGR::CreateMgr(nullptr));
  TTextoSQL s("select count(*) as BDQTD from OKA_EMP_TFICHAATIVO where BDCODEMP = ");
  s << FEMPATU << " and BDCODBEM = " << FBEMATU << " and BDREFERENCIA = " << FREFATU;
  w->CommandText(s.Texto(), eaOpen);
  if (w->CampoInteiro("BDQTD") == 0) return false;
  if (FMr != mrYesToAll)
    FMr = MessageDlgKVT("Existe o cálculo de ativo para esta empresa no periodo " +
                            GetRefComBarras(FREFATU) + "!\n\n Deseja recalcular?",
                        mtConfirmation, TMsgDlgButtons{mbYes, mbYesToAll, mbNo}, 0, {"Sim", "Sim p/ todos", "Não"});
  if (FMr == mrYes || FMr == mrYesToAll) {
    ExcluirCalculoAtivo();
    return false;
  }
  return true;
}

// Spreads the ICMS over the installments and takes off the share that falls on exempt exits. With
// ICMS 4800.00 in 48 installments, taxed exits 8000 and exempt exits 2000, the installment is
// 100.00, the factor 100 / 10000 = 0.01000, and the value 100.00 - 2000 * 0.01 = 80.00.
void TOKA_EMP_TFICHAATIVOMGR::CalcularCampos() {
  TSQLMGR* f = FParser->FDAOFormulas;
  // The same open formula list serves every month of the company's assets, so it is rewound on
  // each call.
  for (f->First(); !f->Eof(); f->Next()) {
    const int wItem = f->CampoInteiro("BDNUMITEM");
    // Item 2 gives the exempt exits and item 3 the taxed ones; other items play no part in the
    // card. A null result counts as zero.
    if (wItem != 2 && wItem != 3) continue;
    const Variant v = FParser->Execute(f->CampoTexto("BDFORMULA"), FEMPATU, std::to_string(FREFATU), FDATAINI,
                                       FDATAFIN, FPERAPU, FWhereEmp, "");
    (wItem == 2 ? FTOTSAIISENTAS : FTOTSAITRIB) = v.IsNull() ? 0.0 : v.AsFloat();
  }
  FTOTICMSATIVODIV = TNumeric_KVT::GetArredonda(FTOTICMSATIVO / FParcelas, 2);
  FTOTSAI = FTOTSAITRIB + FTOTSAIISENTAS;
  // Without exits the factor is zero, which avoids the division and leaves the full installment as
  // the month's value.
  FFATOR = FTOTSAI <= 0 ? 0.0 : TNumeric_KVT::GetArredonda(FTOTICMSATIVODIV / FTOTSAI, 5);
  FVALOR = FTOTICMSATIVODIV - TNumeric_KVT::GetArredonda(FTOTSAIISENTAS * FFATOR, 2);
}

// Expects the card table opened by SelectVazio, and the factor and value just set by
// CalcularCampos.
void TOKA_EMP_TFICHAATIVOMGR::GravarCampos() {
  Append();
  SetCODEMP(FEMPATU);
  SetCODBEM(FBEMATU);
  SetREFERENCIA(FREFATU);
  SetFATOR(FFATOR);
  SetVALOR(FVALOR);
  Post();
}

void TOKA_EMP_TFICHAATIVOMGR::CalculaAtivo(TComponent* prOwner, TEdit_Codigo_Search_KVT* prEditCODEMP,
                                           TEdit_Codigo_Search_KVT* prEditCODBEM,
                                           TEdit_Date_Padrao_KVT* prEditDATAEMISSAOINI,
                                           TEdit_Date_Padrao_KVT* prEditDATAEMISSAOFIN) {
  // Opens the table empty because the run only appends to it; existing cards are counted and
  // deleted through separate datasets.
  SelectVazio();
  FOWNER = prOwner;
  FEditCODEMP = prEditCODEMP;
  FEditCODBEM = prEditCODBEM;
  FEditDATAEMISSAOINI = prEditDATAEMISSAOINI;
  FEditDATAEMISSAOFIN = prEditDATAEMISSAOFIN;
  FPERAPU = taMensal;
  const std::vector<int> wEmpresas = FEditCODEMP ? FEditCODEMP->GetListaSelecionados() : std::vector<int>{};
  // Builds the company filter handed to the formulas: companies 3 and 7 give "bdCODEMP in (3, 7)".
  // With nothing selected it stays empty and the company loop below does not run.
  FWhereEmp.clear();
  for (size_t i = 0; i < wEmpresas.size(); ++i)
    FWhereEmp += (i ? ", " : "bdCODEMP in (") + std::to_string(wEmpresas[i]);
  if (!FWhereEmp.empty()) FWhereEmp += ")";
  FParser = new TParserYK(FOWNER);
  std::unique_ptr<TEmpresas_BemMGR> wBens(TEmpresas_BemMGR::CreateMgr(nullptr, false));
  FMr = mrNo;
  FStatusProgresso = TfrStatusProcesso::createStatusProcess(FOWNER);
  // Declared after both objects exist, so that from here on an exception in any step still closes
  // the frame and frees the parser.
  uOKA_EMP_TFICHAATIVODBMGR_::TFimCalculo wFim(FStatusProgresso, FParser);
  FStatusProgresso->setProcessCaption("Calculando ativo, aguarde...");
  bool wGravou = false;
  for (size_t e = 0; e < wEmpresas.size(); ++e) {
    FEMPATU = wEmpresas[e];
    TTextoSQL n("select BDNOMEMP from TEMPRESAS where BDCODEMP = ");
    n << FEMPATU;
    const std::string wNome = Conexao().ValorSQL(n.Texto()).AsStringDef();
    FStatusProgresso->setPrimaryStatusLabel("Empresa: " + std::to_string(FEMPATU) + "-" + Copy(wNome, 1, 30));
    FStatusProgresso->setPrimaryMaxProgress(100);
    FStatusProgresso->setPrimaryStatusProgress(static_cast<int>((e + 1) * 100 / wEmpresas.size()));
    wBens->CommandText(GetSqlBem(), eaOpen);
    // Runs once per company, after FEMPATU is set, because each company may have its own
    // configuration.
    FParser->FDAOFormulas->CommandText(GetSqlConfAtiva());
    for (wBens->First(); !wBens->Eof(); wBens->Next()) {
      const TDateTime wAquisicao = wBens->CampoData("BDDATORIAQUIBEM");
      // Without a date there is no window to derive. The skip comes before any deletion, so cards
      // already stored for the asset stay.
      if (wAquisicao.IsEmpty() || wAquisicao.Value <= 0) continue;
      SetPeriodos(wAquisicao, wBens->FN("BDDIVIDIRBEM").AsVariant());
      FBEMATU = wBens->CampoInteiro("BDCODBEM");
      // An asset without ICMS is not left out: it gets cards with factor and value zero.
      FTOTICMSATIVO = wBens->FN("BDVALICMSBEM").IsNull() ? 0.0 : wBens->FN("BDVALICMSBEM").AsFloat();
      FStatusProgresso->setSecondaryMaxProgress(FParcelas);
      ExcluirCalculoAtivoOutrosPeriodos();
      int wMes = 0;
      // The loop variable is the member that the steps below read as the current month. IncRef
      // advances it, so December is followed by January of the next year.
      for (FREFATU = FREFINI; FREFATU <= FREFFIN; FREFATU = IncRef(FREFATU, 1)) {
        FStatusProgresso->setSecondaryStatusLabel("Bem: " + std::to_string(FBEMATU) + " - Referência: " +
                                                  GetRefComBarras(FREFATU));
        FStatusProgresso->setSecondaryStatusProgress(++wMes);
        if (ExisteCalculoAtivo()) continue;
        CalcularCampos();
        GravarCampos();
        wGravou = true;
      }
    }
    if (wGravou) CommitRetanning();
  }
}

// An asset code of zero or less becomes NULL and missing months become 0. The fifth argument
// repeats the last month, or takes the working reference when none is given: group 1 for company 5
// without asset or months ends in "(5, NULL, 0, 0, working reference, 1)".
std::string TOKA_EMP_TFICHAATIVOMGR::GetConsultaTreeViewCalculoAtivo(int prGrupo, int prCodEmp, int prCodBem,
                                                                     int prRefIni, int prRefFin) {
  TTextoSQL w("select ");
  if (prGrupo == 1)
    w << "BDCODEMP, BDNOMEMP";
  else if (prGrupo == 2)
    w << "BDCODBEM, BDNOMBEM";
  else
    w << "BDCODEMP, BDNOMEMP, BDCODBEM, BDNOMBEM, BDREFERENCIA, BDFATOR, BDVALOR";
  w << " from SP_OKA_TREEVIEW_CONS_CALCATIVO(" << prCodEmp << ", ";
  if (prCodBem > 0)
    w << prCodBem;
  else
    w << "NULL";
  w << ", " << (prRefIni > 0 ? prRefIni : 0) << ", " << (prRefFin > 0 ? prRefFin : 0) << ", "
    << (prRefFin > 0 ? prRefFin : GetRefMicro()) << ", " << prGrupo << ")";
  return w.Texto();
}

// The months are those of the last window SetPeriodos derived, so after a run over several assets
// they belong to the last one dated. The edits are the pointers kept from CalculaAtivo and must
// still exist.
std::vector<TObjetoTela> TOKA_EMP_TFICHAATIVOMGR::GetObjCarregaForm() {
  return {TObjetoTela(FEditCODEMP), TObjetoTela(FEditCODBEM), TObjetoTela::Inteiro(FREFINI),
          TObjetoTela::Inteiro(FREFFIN)};
}

void TOKA_EMP_TFICHAATIVOMGR::CarregaConsulta(const std::string& prForm) {
  if (Trim(prForm).empty()) {
    DlgInfOk("Falta informar o form da consulta");
    return;
  }
  // Before any run FOWNER is null, and this object's own owner takes its place.
  TPackagesUtil::CarregaFormParamsObj(prForm, FOWNER ? FOWNER : Owner(), GetObjCarregaForm());
}

}  // namespace escrita

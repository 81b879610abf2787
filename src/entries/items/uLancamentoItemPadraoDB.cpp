/*
 * Keeps the per-entry state of the item managers: nature lookups, discount and withholding flags,
 * totals, zeroing and the review of imported items. Inicializa resets that state, so collaborators
 * are handed in afterwards through the setters, whose free notifications let Notification drop a
 * pointer when its object dies. Most nature questions pass through NaturezaCadastrada, which
 * places the shared registry on the nature's row before a flag is read.
 * GetInicioProcessoInconsistencia then opens a checking run, and GetInconsistenciaRegistroDAO
 * reviews each row and computes the accounted total on the first one. The goods manager at the end
 * extends the reset and the zeroing with its own columns.
 */
#include "entries/items/uLancamentoItemPadraoDB.h"

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uTTOL_OKA_EMP_TPADRAOINSS.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "platform/kvt/dao/Conexao.h"
#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uLancamentoItemPadraoDB_ {
// A flag column of a registry: "TRUE" in any case.
bool TextoVerdadeiro(TField* prCampo) { return prCampo && SameText(Trim(prCampo->AsString()), "TRUE"); }
}  // namespace uLancamentoItemPadraoDB_

// Tests a trimmed copy of the value but stores the original, so any surrounding spaces go into the
// column with it.
void TLancamentoItemPadrao::SetProcIRRF(const Variant& prValor) {
  TField& c = FieldByName("BDPROCIRRF");
  bool wZero = prValor.IsNull();
  if (!wZero) {
    const std::string w = Trim(prValor.AsString());
    // Any text made only of zeros, points and commas counts as zero: "0", "000" and "0,00" all
    // clear the column, while "0012" is kept because of its 1 and 2.
    wZero = w.empty() || w.find_first_not_of("0.,") == std::string::npos;
  }
  if (wZero)
    c.Clear();
  else
    c.SetAsVariant(prValor);
}

TLancamentoItemPadraoMGR::~TLancamentoItemPadraoMGR() {
  // Handed references: dropped, never freed.
  FOKA_BASE_TACOESINCONSMGR = nullptr;
  FDAONaturezaOperacao = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
  FInconsistencias = nullptr;
  FEditCFOP = nullptr;
  FEditTer = nullptr;
  FSimplesNacional = nullptr;
  FOKA_EMP_TMOVRATPADRAO = nullptr;
  FRetencaoPadraoMGR = nullptr;
  FDeducaoINSSMGR = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSCONTMGR = nullptr;
}

// Liga asks the object to announce its destruction to this manager, which is what lets
// Notification clear the pointer; a plain assignment would leave it dangling. Passing null just
// unbinds.
void TLancamentoItemPadraoMGR::SetInconsistencias(TInconsistencias_KVT* prLista) { FInconsistencias = Liga(prLista); }
void TLancamentoItemPadraoMGR::SetEditCFOP(TCustomEdit* prEdit) { FEditCFOP = Liga(prEdit); }
void TLancamentoItemPadraoMGR::SetEditTer(TCustomEdit* prEdit) { FEditTer = Liga(prEdit); }
void TLancamentoItemPadraoMGR::SetSimplesNacional(TOKA_EMP_TMOVPADRAOSNMGR* prMgr) { FSimplesNacional = Liga(prMgr); }

// A handed list wins. Otherwise the manager's own list is created at the first call and kept, so
// messages gathered there are still present when a later call asks for the list again. The caller
// never owns the result.
TInconsistencias_KVT* TLancamentoItemPadraoMGR::GetInconsistencias() {
  if (FInconsistencias) return FInconsistencias;
  if (!FInconsistenciasProprias) FInconsistenciasProprias = std::make_unique<TInconsistencias_KVT>(nullptr);
  return FInconsistenciasProprias.get();
}

// References set to null here are only forgotten, not freed, and have to be handed in again after
// this call. The lists of entries already posted are left alone: they belong to a checking run and
// are dropped by GetInicioProcessoInconsistencia.
bool TLancamentoItemPadraoMGR::Inicializa() {
  FcontabilizaDesconto = false;
  FcontabilizaRetencao = false;
  FTipoIntImp.reset();
  TLancamentoItemPadrao::Inicializa();
  FDataLan = TDateTime();
  FParticipante = 0;
  FLancOnLineInconsistente = false;
  FNotaComplementar = false;
  FVlrContabilTotal = Currency();
  FVlrContabilSomado = Currency();
  FVlrDescontoCFOP = Currency();
  FCondPgto = 0;
  FRetencoesSomadas = TRetencao();
  FOKA_BASE_TACOESINCONSMGR = nullptr;
  FDAONaturezaOperacao = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
  // On-line accounting.
  FInconsistencias = nullptr;
  FEditCFOP = nullptr;
  FEditTer = nullptr;
  FOKA_EMP_TMOVRATPADRAO = nullptr;
  FRetencaoPadraoMGR = nullptr;
  FDeducaoINSSMGR = nullptr;
  FTOL_OKA_EMP_TPADRAOINSSCONTMGR = nullptr;
  FRecontabilizando = false;
  FAlterouCFOP = false;
  FContabilizaCFOP = true;
  FContabilizouDifal = false;
  FOnlinePorRateio = false;
  FRateiaRetencoes = false;
  FBuscaTitulo = true;
  FEmpreendimento = 0;
  FChaveContabilidade = 0;
  // Provisional posting keys start again from 1, so a caller that needs to continue a sequence has
  // to set the next key after the reset.
  FProximaChaveOnline = 1;
  FQtdTransacoes = 0;
  FChaveLanAnt = 0;
  FListaContaCFOP.clear();
  FArrayComp.clear();
  FNRDOC = "0";
  FNRDOCATE = "0";
  FESPECIE.clear();
  FSERIE.clear();
  FOBSERVACAO.clear();
  FDescProd.clear();
  FCFOPCompAtual.clear();
  FMODELO = FEMITENTE = FSITUACAO = 0;
  FDATAEMISSAO = FDATASAIDA = FDATAENTRADA = FDATAEXECUCAO = TDateTime();
  FOrdemDescProd = 0;
  FDescProdGravado = false;
  FEmpGuiaSN = FRefGuiaSN = 0;
  FCampoGuiaSN.clear();
  FDaoContabGuiaSN.clear();
  return true;
}

// The settings are copied into an object that is reused once it exists, so a pointer obtained from
// GetTipoIntImp stays valid across calls and sees the new values. The caller's object may go away
// afterwards.
void TLancamentoItemPadraoMGR::SetTipoIntEmp(const TTipoIntImp& prTipos) {
  if (!FTipoIntImp) FTipoIntImp = std::make_unique<TTipoIntImp>();
  *FTipoIntImp = prTipos;
  // Types read earlier per company and reference would otherwise still be answered from this cache
  // after new ones were set.
  FTiposLidos.clear();
}

int TLancamentoItemPadraoMGR::GetCodEmpSCP(int prCodSCP, int prCodEmp) {
  if (prCodSCP == 0) return 0;
  const Variant v = Conexao().ValorSQL("SELECT BDCODEMPSCP FROM TEMPRESAS_SCP WHERE BDCODSCP = " +
                                       std::to_string(prCodSCP) + " AND BDCODEMP = " + std::to_string(prCodEmp));
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

std::string TLancamentoItemPadraoMGR::GetChaveSpedParent() {
  // The class check has to come before the static_cast: the parent can be another kind of object,
  // and the cast itself verifies nothing.
  if (FParent && FParent->InheritsFrom("TLancamentoPadraoMGR"))
    return static_cast<TLancamentoPadraoMGR*>(FParent)->GetChaveSped();
  return std::string();
}

// The order matters: NaturezaCadastrada moves the registry to the nature's row, and only then does
// FindField read that nature's value. A registry without the column also gives 0.
int TLancamentoItemPadraoMGR::GetLancarIsentasOutrasNat(int prCodNat) {
  if (!NaturezaCadastrada(prCodNat)) return 0;
  TField* f = FDAONaturezaOperacao->FindField("BDLANEMISENTASOUTRASNAT");
  return f ? f->AsInteger() : 0;
}

bool TLancamentoItemPadraoMGR::GetNaoSomarSTIsentasOutras(int prCodNat) {
  return NaturezaCadastrada(prCodNat) &&
         uLancamentoItemPadraoDB_::TextoVerdadeiro(FDAONaturezaOperacao->FindField("BDNAOSOMARSTISEOUT"));
}

bool TLancamentoItemPadraoMGR::VerificaParSemProvIR(const std::string& prCodRec) {
  // Nine digits at most keeps std::stoi within a 32-bit int, since 999999999 is below 2147483647.
  // Leading zeros disappear in the conversion, so "0588" searches for 588.
  const std::string w = Trim(prCodRec);
  // The code goes into the statement only as a number.
  if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos) return false;
  const Variant v = Conexao().ValorSQL("SELECT BDSEMPROVIRRF FROM TCODREC WHERE BDCODREC = " + std::to_string(std::stoi(w)));
  return !v.IsNull() && SameText(Trim(v.AsString()), "TRUE");
}

// The answer is also stored in FCondPgto. A cash call therefore leaves 0 there, and an import
// overwrites the condition set earlier with the parent's. When the parent lacks the column, the
// stored condition is returned unchanged.
int TLancamentoItemPadraoMGR::GetCondPAgamentoto(bool prContaCaixa) {
  if (prContaCaixa)
    FCondPgto = 0;
  else if (FTypePost == tpIntegracao && FParent)
    if (TField* f = FParent->FindField("BDCONDPGTO")) FCondPgto = f->AsInteger();
  return FCondPgto;
}

// Every amount of TRetencao takes part, so a field added to that struct has to be added here as
// well or it will be missing from the total.
Currency TLancamentoItemPadraoMGR::GetSomaRetencoes(const TRetencao& r) {
  return r.FRETPIS + r.FRETCOFINS + r.FRETCS + r.FRETIR + r.FRETISS + r.FRETINSS + r.FRETIRRF + r.FFUNRURAL +
         r.FROYALTIES + r.FRETINSS15 + r.FRETINSS20 + r.FRETINSS25 + r.FOUTRASRET;
}

void TLancamentoItemPadraoMGR::SetValorDescontoCapa() {
  // Without a handed registry, a temporary one over the whole nature table is bound for the length
  // of this method, because NaturezaCadastrada reads only the bound registry.
  std::unique_ptr<TNaturezaOperacaoMGR> wPropria;
  if (!FDAONaturezaOperacao) {
    wPropria.reset(TNaturezaOperacaoMGR::CreateMGR(nullptr, false));
    wPropria->CommandText("SELECT * FROM " + wPropria->GetTableName());
    SetDAONaturezaOperacao(wPropria.get());
  }
  // Both totals are rebuilt from zero, so the method can be called again after each change of the
  // item.
  FVlrDescontoCFOP = Currency();
  FVlrContabilTotal = Currency();
  // Each item feeds just one total. Take an accounted item of 100.00 with discount 5.00 and a
  // non-accounted one of 40.00 with discount 4.00: the accounted total becomes 100.00 and the
  // natures' discount 4.00. For a header discount of 9.00, GetValorDescontoCapa then answers 5.00.
  auto wSoma = [&](int prNat, Currency prDesconto, Currency prValor) {
    if (NaturezaCadastrada(prNat) && !NaturezaContabiliza(prNat))
      FVlrDescontoCFOP = FVlrDescontoCFOP + prDesconto;
    else
      FVlrContabilTotal = FVlrContabilTotal + prValor;
  };
  // The current item is left out of the query by its order and added from the row itself below.
  // Its values may not be saved yet, and reading it from the table too would count it twice.
  const auto wGravados = Conexao().ConsultaSQL(
      "select BDCODNAT, BDDESCONTO, BDVLRCONTAB from " + GetTableNamePhysicist() + " where BDCODEMP = " +
      std::to_string(GetCODEMP()) + " and BDCHAVE = " + std::to_string(GetCHAVE()) + " and BDORDEM <> " +
      std::to_string(GetORDEM()));
  for (const auto& l : wGravados)
    wSoma(static_cast<int>(l[0].AsInt64Def()), l[1].IsNull() ? Currency() : l[1].AsCurrency(),
          l[2].IsNull() ? Currency() : l[2].AsCurrency());
  wSoma(GetCODNAT(), GetDESCONTO(), GetVLRCONTAB());
  // Unbinds the temporary registry before wPropria destroys it at the end of the method. A
  // registry handed from outside stays bound.
  if (wPropria) SetDAONaturezaOperacao(nullptr);
}

namespace uLancamentoItemPadraoDB_ {
// Works in two modes. Without prGravado it only stores the flag; with it, prValor is ignored, the
// flag stays as it was and the entry joins the list. For example, storing true and then recording
// company 1, key 23 makes the withholding getter answer false for that entry, but still true for
// company 12, key 3.
void MarcaContabilizado(std::unique_ptr<std::set<std::pair<int, int>>>& prLista, bool& prFlag, bool prValor,
                        bool prGravado, bool prValidando, int prEmp, int prChave) {
  if (!prLista) prLista = std::make_unique<std::set<std::pair<int, int>>>();
  if (!prGravado) {
    prFlag = prValor;
    return;
  }
  // Company and key kept as a pair: (1, 23) and (12, 3) are different entries.
  if (!prValidando && prEmp > 0 && prChave > 0) prLista->insert({prEmp, prChave});
}
}  // namespace uLancamentoItemPadraoDB_

void TLancamentoItemPadraoMGR::SetContabilizaDesconto(bool prValor, bool prGravado) {
  uLancamentoItemPadraoDB_::MarcaContabilizado(FListaContabilizaDesconto, FcontabilizaDesconto, prValor, prGravado,
                                               FValidarLancamento, GetCODEMP(), GetCHAVE());
}

void TLancamentoItemPadraoMGR::SetContabilizaRetencao(bool prValor, bool prGravado) {
  uLancamentoItemPadraoDB_::MarcaContabilizado(FListaContabilizaRetencao, FcontabilizaRetencao, prValor, prGravado,
                                               FValidarLancamento, GetCODEMP(), GetCHAVE());
}

// The flag is the first gate: when it is false the list is not consulted. An item without a
// company or key cannot be looked up, so the flag alone decides for it.
bool TLancamentoItemPadraoMGR::GetContabilizaDesconto() {
  if (!FcontabilizaDesconto) return false;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  // With no integration types loaded, the discount is treated as posted by header, meaning once
  // per entry. Under another type the list is ignored and every item may post its own discount.
  const bool wPorCapa = !FTipoIntImp || FTipoIntImp->FTIPOINTDESCONTO == tiNotaCapaDesc;
  if (wEmp > 0 && wChave > 0 && FListaContabilizaDesconto && wPorCapa)
    return FListaContabilizaDesconto->count({wEmp, wChave}) == 0;
  return true;
}

bool TLancamentoItemPadraoMGR::GetContabilizaRetencao() {
  if (!FcontabilizaRetencao) return false;
  const int wEmp = GetCODEMP(), wChave = GetCHAVE();
  if (wEmp > 0 && wChave > 0 && FListaContabilizaRetencao)
    return FListaContabilizaRetencao->count({wEmp, wChave}) == 0;
  return true;
}

// The company, key and table are used only by the query. In an in-memory import the sum runs over
// all the rows this manager holds.
Currency TLancamentoItemPadraoMGR::GetBuscaValorTotalNota(int prCodEmp, int prChave, const std::string& prTabela) {
  if (FIsMemoryIntegracao) {
    // A pending insert is posted first (a cancel would lose what was typed on it); the position
    // is restored afterwards.
    if (FState == sdInsertDAO || FState == sdEditDAO) Post();
    // Read after the Post, so that the position restored below is that of the row just posted.
    const int wRecNo = GetRecNo();
    Currency wTotal;
    for (First(); !Eof(); Next()) wTotal = wTotal + FieldByName("BDVLRCONTAB").AsCurrency();
    if (wRecNo > 0) SetRecNo(wRecNo);
    return wTotal;
  }
  // A sum over no rows comes back as null, which is turned into zero here.
  const Variant v = Conexao().ValorSQL(" select sum(bdvlrcontab) BDVALOR from " + prTabela +
                                       " where bdcodemp = " + std::to_string(prCodEmp) +
                                       " and bdchave = " + std::to_string(prChave));
  return v.IsNull() ? Currency() : v.AsCurrency();
}

Currency TLancamentoItemPadraoMGR::GetBuscaValorTotalDescontoItem(int prCodEmp, int prChave, int prOrdemIgnorada,
                                                                  const std::string& prTabela) {
  std::string w = " select sum(BDDESCONTO) as BDDESCONTO from " + prTabela + " where BDCODEMP = " +
                  std::to_string(prCodEmp) + " and BDCHAVE = " + std::to_string(prChave);
  // Lets the caller leave out the item being edited and use its unsaved discount instead. With
  // discounts 10, 5 and 2 on orders 1, 2 and 3, ignoring order 2 gives 12.
  if (prOrdemIgnorada > 0) w += " and BDORDEM <> " + std::to_string(prOrdemIgnorada);
  const Variant v = Conexao().ValorSQL(w);
  return v.IsNull() ? Currency() : v.AsCurrency();
}

// Covers only the columns common to the item kinds. An override calls this version first and then
// zeroes its own columns.
void TLancamentoItemPadraoMGR::ZeraCampos() {
  SetDESCONTO(Currency());
  SetVLRPIS(Currency());
  SetVLRCOFINS(Currency());
}

// Relies on the rows of an entry lying next to each other in the current order. With keys 7, 7, 8
// of one company, a search for 7 zeroes two rows and stops at the third. prZeraCampos must not
// change the company or the key, because the loop condition reads them again after each step.
void ZeraLinhasDoLancamento(TDAOFactory& prDAO, int prCodEmp, int prChave, const std::function<void()>& prZeraCampos) {
  // An entry without rows is left quietly, with nothing edited.
  if (!prDAO.SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)})) return;
  while (!prDAO.Eof() && prDAO.FieldByName("BDCODEMP").AsInteger() == prCodEmp &&
         prDAO.FieldByName("BDCHAVE").AsInteger() == prChave) {
    prDAO.Edit();
    prZeraCampos();
    prDAO.Post();
    prDAO.Next();
  }
}

void TLancamentoItemPadraoMGR::ZeraValores(int prCodEmp, int prChave) {
  // ZeraCampos is virtual, so the walk zeroes the columns of the concrete manager and not just the
  // common ones.
  ZeraLinhasDoLancamento(*this, prCodEmp, prChave, [this] { ZeraCampos(); });
}

void TLancamentoItemPadraoMGR::GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) {
  TLancamentoItemPadrao::GetInicioProcessoInconsistencia(prLista);
  // Inside a bulk session the lists survive from one call to the next; dropping them would let an
  // entry already recorded post its discount or withholdings again.
  if (FHugeFileForTpIntegracao && FSessao > 0) return;
  FListaContabilizaDesconto.reset();
  FListaContabilizaRetencao.reset();
  FTipoIntImp.reset();
}

// The manager is created once with this object as owner and then reused.
void TLancamentoItemPadraoMGR::pCarregaDaoCadCC(int prReferencia) {
  if (FTypePost == tpIntegracao) return;
  if (!FDaoCadCC) FDaoCadCC = TSQLMGR::CreateMgr(this);
  if (prReferencia > 0) FDaoCadCC->SetCompentencia(prReferencia);
  // The left join keeps the company's row even when it has no cost-centre plan; the three flags
  // are then null.
  const std::string w =
      "select cc.bdrateioimpostos,cc.BDRATEIORETENCOES, cc.BDRATEIODESCONTOS from vw_empresas_ref_atual emp left "
      "outer join tcentros cc on (cc.bdcodcentro = emp.bdcodcentros) where emp.bdcodemp = " +
      std::to_string(GetCODEMP());
  // The statement text serves as the cache key. Only the company varies in it, so equal text means
  // that company's flags are already loaded.
  if (w == FSQLCadCC) return;
  FDaoCadCC->CommandText(w);
  // Remembered only after CommandText returns, so a statement that raised an exception is tried
  // again at the next call.
  FSQLCadCC = w;
}

// On true, the registry stands on the nature's row, and callers read its fields straight
// afterwards. Code 0 means no nature and is refused before the search.
bool TLancamentoItemPadraoMGR::NaturezaCadastrada(int prCodNat) {
  // The lines of an item ask for the same nature one after the other: its row is found once.
  return prCodNat != 0 && NaLinhaDoCodigo(FDAONaturezaOperacao, "BDCODNAT"_dao, prCodNat);
}

// False covers both a nature marked as not accounted and one that is not registered.
// SetValorDescontoCapa needs to tell these apart, so it asks NaturezaCadastrada first.
bool TLancamentoItemPadraoMGR::NaturezaContabiliza(int prCodNat) {
  return NaturezaCadastrada(prCodNat) &&
         uLancamentoItemPadraoDB_::TextoVerdadeiro(FDAONaturezaOperacao->FindField("BDCONTABILIZA"));
}

void TLancamentoItemPadraoMGR::GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) {
  TLancamentoItemPadrao::GetInconsistenciaRegistroDAO(prLista);
  // Without a registry no nature can be judged, so neither the replacement nor the totals below
  // are attempted.
  if (!FDAONaturezaOperacao) return;
  if (!NaturezaCadastrada(GetCODNAT())) {
    int wSubstituta = 0;
    // The configured replacement exists per direction, for incoming and outgoing goods only. For
    // other tables wSubstituta stays 0 and the item goes to the warning.
    const bool wEntrada = SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVENTITENS");
    const bool wSaida = SameText(GetTableNamePhysicist(), "OKA_EMP_TMOVSAIITENS");
    TOKA_BASE_TACOESINCONSMGR* a = FOKA_BASE_TACOESINCONSMGR;
    if ((wEntrada || wSaida) && a && a->Active() && a->RecordCount() > 0) {
      TField* c = a->FindField(wEntrada ? "BDENTCFOPNCAD" : "BDSAICFOPNCAD");
      if (c) wSubstituta = c->AsInteger();
    }
    // A replacement is posted to the row at once, so the totals further down already use the new
    // nature. No warning is added and the entry is not flagged.
    if (wSubstituta > 0) {
      Edit();
      FieldByName("BDCODNAT").SetAsInteger(wSubstituta);
      Post();
    } else {
      // The warning needs a list, but the entry is flagged even without one.
      if (prLista)
        prLista->Add_Atencao("Item - chave " + std::to_string(GetCHAVE()) + ", ordem " + std::to_string(GetORDEM()) +
                                 ": natureza não cadastrada na base!",
                             false, std::string(), ciNenhum, nullptr, GetChaveSpedParent());
      FLancOnLineInconsistente = true;
    }
  }
  // On the first row: the accounted total of every row from there on.
  if (GetRecNo() == 1) {
    FVlrContabilSomado = Currency();
    FVlrContabilTotal = Currency();
    // The getters read the current row, so moving through the rows is what makes the sum.
    // Accounted rows of 100.00 and 60.00 with a non-accounted one of 40.00 give 160.00.
    for (First(); !Eof(); Next())
      if (NaturezaContabiliza(GetCODNAT())) FVlrContabilTotal = FVlrContabilTotal + GetVLRCONTAB();
    // The review was standing on row 1 when the walk began, so going back to the first row
    // restores its position.
    First();
  }
}

// Only pointers are cleared here and nothing is freed, because the object named is already being
// destroyed. A new member bound through Liga needs its own test in this method.
void TLancamentoItemPadraoMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TLancamentoItemPadrao::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (FDaoCadCC == prComponent) {
    FDaoCadCC = nullptr;
    // The statement text must go together with the manager. Otherwise pCarregaDaoCadCC would
    // create a new one, find the same text and return without loading it.
    FSQLCadCC.clear();
  }
  if (static_cast<TComponent*>(FOKA_BASE_TACOESINCONSMGR) == prComponent) FOKA_BASE_TACOESINCONSMGR = nullptr;
  if (FDAONaturezaOperacao && static_cast<TComponent*>(FDAONaturezaOperacao) == prComponent)
    FDAONaturezaOperacao = nullptr;
  if (FTOL_OKA_EMP_TPADRAOINSSMGR && static_cast<TComponent*>(FTOL_OKA_EMP_TPADRAOINSSMGR) == prComponent)
    FTOL_OKA_EMP_TPADRAOINSSMGR = nullptr;
  if (FInconsistencias && static_cast<TComponent*>(FInconsistencias) == prComponent) FInconsistencias = nullptr;
  if (FEditCFOP && static_cast<TComponent*>(FEditCFOP) == prComponent) FEditCFOP = nullptr;
  if (FEditTer && static_cast<TComponent*>(FEditTer) == prComponent) FEditTer = nullptr;
  if (FSimplesNacional && static_cast<TComponent*>(FSimplesNacional) == prComponent) FSimplesNacional = nullptr;
  if (FDaoNotasOnline && static_cast<TComponent*>(FDaoNotasOnline) == prComponent) FDaoNotasOnline = nullptr;
  if (FTOL_OKA_EMP_TPADRAOINSSCONTMGR && static_cast<TComponent*>(FTOL_OKA_EMP_TPADRAOINSSCONTMGR) == prComponent)
    FTOL_OKA_EMP_TPADRAOINSSCONTMGR = nullptr;
  if (FNotasFolhaImp && static_cast<TComponent*>(FNotasFolhaImp) == prComponent) FNotasFolhaImp = nullptr;
  if (FNotasINSSFolha && static_cast<TComponent*>(FNotasINSSFolha) == prComponent) FNotasINSSFolha = nullptr;
  if (FVinculosINSSFolha && static_cast<TComponent*>(FVinculosINSSFolha) == prComponent) FVinculosINSSFolha = nullptr;
  if (FNotasContFolha && static_cast<TComponent*>(FNotasContFolha) == prComponent) FNotasContFolha = nullptr;
  if (FVinculosContFolha && static_cast<TComponent*>(FVinculosContFolha) == prComponent) FVinculosContFolha = nullptr;
  if (FVinculosFolhaImp && static_cast<TComponent*>(FVinculosFolhaImp) == prComponent) FVinculosFolhaImp = nullptr;
}

void TLancamentoItemPadraoMGR::SetDAONaturezaOperacao(TNaturezaOperacaoMGR* prMgr) {
  FDAONaturezaOperacao = Liga(prMgr);
}

void TLancamentoItemPadraoMGR::SetTOL_OKA_EMP_TPADRAOINSSMGR(TTOL_OKA_EMP_TPADRAOINSSMGR* prMgr) {
  FTOL_OKA_EMP_TPADRAOINSSMGR = Liga(prMgr);
}

// Runs the inherited reset, then returns the goods manager's own state to its start. The pointers
// are dropped without freeing what they point to, so whoever bound them has to do so again.
bool TLancamentoItemEntSaiMGR::Inicializa() {
  TLancamentoItemEntSai::Inicializa();
  FImportaNotaVlrContabDif_ICMS = 0;
  FImportaNotaVlrContabDif_IPI = 0;
  FEditsTela = TEditsItemEntSai();
  FIBS_BASE = FIBS_ALIQ_Mun = FIBS_ALIQ_UF = FIBS_VALOR = FCBS_BASE = FCBS_ALIQ = FCBS_VALOR = nullptr;
  FIS_BASE = FIS_ALIQ = FIS_VALOR = nullptr;
  FProdutosTela = nullptr;
  FVarAliqTela = nullptr;
  FC190Tela = nullptr;
  FC850Tela = nullptr;
  FUtilizaRedVlrICMSNat = false;
  FRedVlrICMSNat = Currency();
  FAliqICMSNat = Currency();
  FTextoNaturezaTela.clear();
  return true;
}

// Works on the current row, which must already be in edit. ZeraValores reaches it through the
// virtual call for each row of an entry.
void TLancamentoItemEntSaiMGR::ZeraCampos() {
  TLancamentoItemEntSai::ZeraCampos();
  // A complementary note keeps its ICMS (it complements only the tax).
  static const char* const cCampos[] = {"BDVLRCONTAB", "BDREDBCICMS", "BDBASEIPI", "BDVLRIPI", "BDISENTASIPI",
                                        "BDOUTRASIPI", "BDBASEST",    "BDALIQST",  "BDVLRST",  "BDFCPRETIDO"};
  static const char* const cCamposICMS[] = {"BDBASEICMS", "BDALIQICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS",
                                            "BDOUTROSIMP"};
  // FieldByName is used for columns the goods tables share, while the columns found in only one of
  // them go through FindField below and are skipped when absent.
  for (const char* c : cCampos) FieldByName(c).SetAsCurrency(Currency());
  if (!GetNotaComplementar())
    for (const char* c : cCamposICMS) FieldByName(c).SetAsCurrency(Currency());
  if (TField* f = FindField("BDVALNTRIBST")) f->SetAsCurrency(Currency());
  if (TField* f = FindField("BDICMSRETENT")) f->SetAsCurrency(Currency());
  if (TField* f = FindField("BDICMSFRETESAI")) f->SetAsCurrency(Currency());
}

// Builds typed null columns, so that a select has these names and types in its result before any
// value exists. Each piece ends in a comma, so the caller must put at least one more column after
// the text.
std::string TLancamentoItemEntSaiMGR::ColunasImportacaoEntSai(bool prExcluidos) {
  std::string w = "cast(null as integer) as bdALTCODOBS, cast(null as varchar(100)) as bdNOMEOBS, "
                  "cast(null as integer) as bdPISLR, cast(null as integer) as bdCOFINSLR, "
                  "cast(null as integer) as bdCODNATORIGINAL, cast(null as varchar(10)) as bdDATAEMISSAO, "
                  "cast(null as integer) as bdNUMDOCINI, cast(null as integer) as bdNUMDOCFIM, "
                  "cast(null as varchar(5)) as bdSERIE, cast(null as varchar(5)) as bdESPECIE, "
                  "cast(null as varchar(3)) as bdCSTICMS, cast(null as integer) as bdMODELO, "
                  "cast(null as varchar(14)) as bdCNPJ, cast(null as integer) as BDPODECFOP, ";
  if (prExcluidos) w += "cast(null as numeric(15,6)) as BDIMPEXCLIPI, cast(null as numeric(15,6)) as BDIMPEXCLST, ";
  return w;
}

// Gives the assignment list of an update that zeroes the same columns as ZeraCampos, so a column
// added to one belongs in the other too. The ICMS columns are included without looking at the
// complementary-note flag. The table name decides the direction-specific columns, and an unknown
// table gets only the shared ones.
std::string TLancamentoItemEntSaiMGR::ZeraValoresSQL(const std::string& prTabelaItens) {
  std::string w;
  if (SameText(prTabelaItens, "OKA_EMP_TMOVENTITENS")) {
    w += "BDVALNTRIBST   = 0, ";
    w += "BDICMSRETENT   = 0, ";
  } else if (SameText(prTabelaItens, "OKA_EMP_TMOVSAIITENS")) {
    w += "BDICMSFRETESAI   = 0, ";
  }
  static const char* const cCampos[] = {"BDVLRCONTAB", "BDDESCONTO",   "BDREDBCICMS",  "BDBASEICMS",  "BDALIQICMS",
                                        "BDVLRICMS",   "BDISENTASICMS", "BDOUTRASICMS", "BDOUTROSIMP", "BDBASEIPI",
                                        "BDVLRIPI",    "BDISENTASIPI", "BDOUTRASIPI",  "BDBASEST",    "BDALIQST",
                                        "BDVLRST",     "BDFCPRETIDO",  "BDVLRPIS"};
  for (const char* c : cCampos) w += std::string(c) + "   = 0, ";
  // The last assignment carries no comma, so a where clause can follow directly.
  w += "BDVLRCOFINS   = 0 ";
  return w;
}

}  // namespace escrita

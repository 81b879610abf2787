// The product-line writer's company row and plans, the adjustments of a written line, its item
// hand-off, the C100 totals and the rate differential.

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uUfDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOCFOPDBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/SimplesNacional_Util.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoIgual.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacaoMovProPadraoPlanos_ {
// Flags are stored as text: TRUE counts as on, in any letter case and with blanks around it, and
// other text counts as off. A null row also reads as off, so callers can pass GetEmpresa()
// straight in without testing it first.
bool Ligado(TDAOFactory* E, const char* c) { return E && SameText(Trim(TDAOFactory::CampoTexto(E, c)), "TRUE"); }
bool EmModelos(int m, std::initializer_list<int> l) { return std::find(l.begin(), l.end(), m) != l.end(); }
Currency Arredonda4(Currency v) { return RoundCurrency(v, 4); }
// Staged rows only: a differential manager left unopened would read the stored rows at its first
// search, and a provisional key equal to a stored one would add onto another entry's row.
template <class T>
T* SoImportados(T* d) {
  // A manager that is already open, or that has a staging file, is left alone, because reopening
  // it here would discard the rows gathered so far. A null pointer passes through, so the result
  // of a failed dynamic_cast can be handed in directly.
  if (d && !d->GetHugeFileForTpIntegracao() && !d->Active()) {
    TTextoSQL w("select * from ");
    w.Identificador(d->GetTableName());
    // The false condition opens the table with its columns and no rows, which lets searches and
    // inserts work on an empty set.
    w << " where 1 = 0";
    d->CommandText(w.Texto());
  }
  return d;
}
// The number a registry code stands for, as the database compares a code with a number (blanks
// around it, a sign, leading zeros); 0 when it is no number or above the largest product code.
long long NumeroDoCodigoProduto(const std::string& prCodigo) {
  size_t i = prCodigo.find_first_not_of(" \t");
  const size_t f = prCodigo.find_last_not_of(" \t");
  if (i == std::string::npos) return 0;
  if (prCodigo[i] == '+') ++i;
  // A lone "+" leaves i past the last character and is no number. A minus sign is refused further
  // down, since it is not a digit.
  if (i > f) return 0;
  long long n = 0;
  for (; i <= f; ++i) {
    if (prCodigo[i] < '0' || prCodigo[i] > '9') return 0;
    n = n * 10 + (prCodigo[i] - '0');
    // Testing after each digit keeps n at 2147483647 or less before the next multiplication, so
    // long long cannot overflow however long the text is. As an example, " +007 " gives 7, while
    // "12A" and "2147483648" give 0.
    if (n > 2147483647LL) return 0;
  }
  return n;
}
}  // namespace uImportacaoMovProPadraoPlanos_

using namespace uImportacaoMovProPadraoPlanos_;

// ---- company and plans -----------------------------------------------------------------------------

TDAOFactory* TImportacaoMovProPadrao::GetEmpresa() const {
  // Null stands for "no company row": no query set yet, or a query without rows. Callers treat it
  // as nothing to do, so the test belongs here and not in each of them.
  TEmpresasMGR* E = FDAOEmpresaSQL;
  if (!E || E->GetCommandText().empty() || E->IsEmpty()) return nullptr;
  return E;
}

// Runs on a change of company. While the company stays the same, the one work left is loading the
// plans when an earlier call had skipped them and this one asks for them.
void TImportacaoMovProPadrao::CarregaEmpresa(bool prAplicaPlanos) {
  if (FCodEmpLay <= 0 || FCodEmpLay == FCodEmpAnterior) {
    if (prAplicaPlanos && !FPlanosCarregados && GetEmpresa()) CarregaPlanos(true);
    return;
  }
  TEmpresasMGR* E = FDAOEmpresaSQL;
  // The row is queried again only when the open one belongs to another company. The empty tests
  // come first because BDCODEMP can be read only from an existing row.
  if (E->GetCommandText().empty() || E->IsEmpty() || TDAOFactory::CampoInteiro(E, "BDCODEMP"_dao) != FCodEmpLay) {
    TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
    w << GetRefMicro() << "," << FCodEmpLay << ",0)";
    E->CommandText(w.Texto());
    E->First();
  }
  // The plans are gone through even when the row was reused, since the plans in memory may belong
  // to the previous company.
  CarregaPlanos(prAplicaPlanos);
}

// With prAplicaPlanos false this only prepares the managers and clears the loaded codes; no plan
// is read. The methods that apply the state and adjustment plans test those codes, so they then do
// nothing.
void TImportacaoMovProPadrao::CarregaPlanos(bool prAplicaPlanos) {
  TDAOFactory* E = GetEmpresa();
  FPlanosCarregados = prAplicaPlanos;
  if (!E) return;
  const int wEmp = FCodEmpLay;
  if (prAplicaPlanos && FDAOAcoesTroca)
    FDAOAcoesTroca->SetDAOAcoesExistentes(wEmp, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  // The CFOP conversion plan of this company; a company without one converts nothing.
  const int wPlaCFOP = TDAOFactory::CampoInteiro(E, "BDCODPLACFOP"_dao);
  FPlanoCFOPDaEmpresa = wPlaCFOP > 0;
  // A CFOP plan is read again if none is in memory, if the plan code differs, or if the company
  // differs. Two companies sharing plan 5 therefore still cause a reload when the import moves
  // from one to the other, because the actions are loaded for a plan and company together.
  if (prAplicaPlanos && wPlaCFOP > 0 && FDAOAcoesTrocaCFOP &&
      (!FDAOAcoesTrocaCFOP->DAOAcoesExistentes() || FCodPlaCFOPCarregado != wPlaCFOP || FEmpPlanoCFOP != wEmp)) {
    FDAOAcoesTrocaCFOP->SetDAOAcoesExistentes(wPlaCFOP, wEmp, std::string(ClassName()));
    FCodPlaCFOPCarregado = wPlaCFOP;
    FEmpPlanoCFOP = wEmp;
  }
  // The state plan of the company's state (a manager of another state's kind is replaced) and the
  // adjustment plan; each loaded for this company and its code.
  const std::string wUF = UpperCase(Trim(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao)));
  const char* wClasse = wUF == "SC" ? "TOKA_BASE_TPLANOACOESSEFSCMGR"
                        : wUF == "SP" ? "TOKA_BASE_TPLANOACOESCATSPMGR"
                        : wUF == "PE" ? "TOKA_BASE_TPLANOACOESC177MGR"
                                      : nullptr;
  // Each of the three states has its own manager class. Moving from an SC company to an SP one
  // deletes the SC manager, and -1 in FEmpPlanoCAT makes the new manager load even if the plan
  // codes happen to be equal. For a state outside the three the manager is dropped and none takes
  // its place.
  if (FDAOAcoesCAT && (!wClasse || !FDAOAcoesCAT->ClassNameIs(wClasse))) {
    delete FDAOAcoesCAT;
    FDAOAcoesCAT = nullptr;
    FEmpPlanoCAT = -1;
  }
  int wCodCAT = 0;
  if (wUF == "SC") {
    if (!FDAOAcoesCAT) FDAOAcoesCAT = TOKA_BASE_TPLANOACOESSEFSCMGR::CreateMgr(this, false);
    wCodCAT = TDAOFactory::CampoInteiro(E, "BDCODPLASEFSC"_dao);
  } else if (wUF == "SP") {
    if (!FDAOAcoesCAT) FDAOAcoesCAT = TOKA_BASE_TPLANOACOESCATSPMGR::CreateMgr(this, false);
    wCodCAT = TDAOFactory::CampoInteiro(E, "BDCODPLACATSP"_dao);
  } else if (wUF == "PE") {
    if (!FDAOAcoesCAT) FDAOAcoesCAT = TOKA_BASE_TPLANOACOESC177MGR::CreateMgr(this, false);
    wCodCAT = TDAOFactory::CampoInteiro(E, "BDCODCONFGIAFPE"_dao);
  }
  if (!FDAOAcoesAjuste) FDAOAcoesAjuste = TOKA_BASE_TPLANOACOESAJUSTEMGR::CreateMgr(this, false);
  const int wCodAjuste = TDAOFactory::CampoInteiro(E, "BDCODPLAAJUSTE"_dao);
  // Both codes are cleared before the early return and before any load. Zero means that no plan is
  // in force, which keeps a plan of the previous company from being applied to this one's lines.
  FCodPlaCATCarregado = FCodPlaAjusteCarregado = 0;
  if (!prAplicaPlanos) return;
  // A trading company (regime other than 3, commerce only, product lines on both sides) takes no
  // default plan.
  const bool wComercial = TDAOFactory::CampoInteiro(E, "BDCODENQFED"_dao) != 3 && Ligado(E, "BDCOMERCIO") &&
                          !Ligado(E, "BDINDUSTRIA") && !Ligado(E, "BDSERVICO") && Ligado(E, "BDLANPROENT") &&
                          Ligado(E, "BDLANPROSAI");
  // Loads a plan unless the same code is already in memory for the same company. Code 0 is
  // replaced by the plan's default, except for a trading company; a code still at zero or below
  // loads nothing. If the code is 0 and the default is 7, plan 7 is loaded; on a later pass for
  // the same company nothing is read again, but prCarregado is still set to 7.
  auto wCarrega = [&](TOKA_BASE_TPLANOACOESCATPadrao* prPlano, int prCodigo, int& prCarregado, int& prEmpCarregada) {
    if (!prPlano) return;
    if (prCodigo == 0 && !wComercial) prCodigo = prPlano->GetCodigoPlanoPadrao();
    if (prCodigo <= 0) return;
    if (!prPlano->DAOAcoesExistentes() || prPlano->GetCODPLACAT() != prCodigo || prEmpCarregada != wEmp) {
      prPlano->CarregaDAOAcoesExistentes(prCodigo, wEmp, std::string(ClassName()), TTextoSQL());
      prPlano->SetCODPLACAT(prCodigo);
      prEmpCarregada = wEmp;
    }
    // Set outside the reload test, because the caller has just cleared it and a plan already in
    // memory counts as loaded too.
    prCarregado = prCodigo;
  };
  wCarrega(FDAOAcoesCAT, wCodCAT, FCodPlaCATCarregado, FEmpPlanoCAT);
  wCarrega(FDAOAcoesAjuste, wCodAjuste, FCodPlaAjusteCarregado, FEmpPlanoAjuste);
}

// Climbs from the product line to its item and from there to the header, and moves the header to
// the document being written (FCodEmpLay, FChaveLay) when it stands elsewhere. Despite being
// const, it can therefore change the header's current row. It may return null or an empty header,
// so callers test for both before reading a column.
TLancamentoPadraoMGR* TImportacaoMovProPadrao::Cabecalho() const {
  TDAOFactory* I = FDAOMovProd ? FDAOMovProd->GetParent() : nullptr;
  auto* H = I ? dynamic_cast<TLancamentoPadraoMGR*>(I->GetParent()) : nullptr;
  if (!H || H->IsEmpty()) return H;
  if (TDAOFactory::CampoInteiro(H, "BDCODEMP"_dao) != FCodEmpLay || TDAOFactory::CampoInteiro(H, "BDCHAVE"_dao) != FChaveLay)
    H->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)});
  return H;
}

// Keeps the general pointer and its entry/exit view in step, with the cast done once. FItemEntSai
// is null when the item writer is of another kind, so users of ItemEntSai() test it first. Setting
// FImportacaoItemPadrao by another path would leave the two apart.
void TImportacaoMovProPadrao::SetImportacaoItemPadrao(TImportacaoItemLancamentoPadrao* p) {
  FImportacaoItemPadrao = p;
  FItemEntSai = dynamic_cast<TImportacaoItemLancamentoEntSai*>(p);
}

TImportacaoItemLancamentoEntSai* TImportacaoMovProPadrao::ItemEntSai() const { return FItemEntSai; }

// Returns the shared manager placed on the row of the code, not a copy. Read what is needed before
// asking for another code, as that may move the row. A code of zero or below, or one not found,
// gives null.
TDAOFactory* TImportacaoMovProPadrao::Natureza(int prCodNat) const {
  TNaturezaOperacaoMGR* N = FImportacaoItemPadrao ? FImportacaoItemPadrao->GetDAONaturezaOperacao() : nullptr;
  if (!N || prCodNat <= 0 || !NaLinhaDoCodigo(N, "BDCODNAT"_dao, prCodNat)) return nullptr;
  return N;
}

// Two conditions must hold: the header's situation code counts as cancelled, and the general
// parameter asks for cancelled documents to be zeroed. Without a header the answer is false and
// the parameter is not read.
bool TImportacaoMovProPadrao::NotaCanceladaZerada() {
  TDAOFactory* H = Cabecalho();
  if (!H || H->IsEmpty() || !TVerificaoNotasCanceladas::IsCancelada(TDAOFactory::CampoInteiro(H, "BDCODSITNF"_dao)))
    return false;
  return FDAOParGer->GetZERANFCANCELADA();
}

// Recognises the screen by the class name of the owner's owner. A missing owner at either level
// gives false.
bool TImportacaoMovProPadrao::DentroSegregacaoCFOP() const {
  return Owner() && Owner()->Owner() && Owner()->Owner()->ClassName() == "TfrConsultaSegregacaoCFOP";
}

// The emission month as a single number, year times 100 plus month: 15 March 2024 becomes 202403.
// These numbers sort in date order. It is 0 when there is no header, no such column or no date.
int TImportacaoMovProPadrao::RefEmissaoCabecalho() const {
  TDAOFactory* H = Cabecalho();
  TField* f = H && !H->IsEmpty() ? H->FindField("BDDATAEMISSAO"_dao) : nullptr;
  if (!f || f->IsNull()) return 0;
  int a, m, d;
  DecodeDate(f->AsDateTime(), a, m, d);
  return a * 100 + m;
}

Currency TImportacaoMovProPadrao::Linha(const TColunaDAO& prColuna) const {
  return TDAOFactory::CampoMoeda(FDAOMovProd, prColuna);
}

// A column the line lacks is skipped silently, which lets the same steps serve lines whose sets of
// columns differ. FDAOMovProd itself must exist.
void TImportacaoMovProPadrao::PoeLinha(const TColunaDAO& prColuna, Currency prValor) {
  if (TField* f = FDAOMovProd->FindField(prColuna)) f->SetAsCurrency(prValor);
}

// Counts digits and ignores punctuation, so a formatted number and a bare one give the same
// answer. Fourteen digits (a CNPJ) give 1, eleven (a CPF) give 2, and any other length, an empty
// text included, gives 0.
int TImportacaoMovProPadrao::GetTipoParticipante(const std::string& prCNPJ) {
  const auto wDigitos = std::count_if(prCNPJ.begin(), prCNPJ.end(), [](unsigned char c) { return std::isdigit(c); });
  return wDigitos == 14 ? 1 : wDigitos == 11 ? 2 : 0;
}

// Decides whether the ICMS relief goes into the discount and stores the answer, which
// SetItemLancamento reads later. An explicit choice of 0 or more wins, with only 1 meaning yes.
// Otherwise the inconsistency actions decide, and without an open, filled manager the answer stays
// true. With such a manager, an origin that is neither entry nor exit gives false.
bool TImportacaoMovProPadrao::SetLevaICMSDesoneradoNoDesconto(TOrigemProduto prOrigem,
                                                              TDAOFactory* prAcoesInconsistencia, int prEscolha) {
  bool w = true;
  if (prEscolha >= 0) {
    w = prEscolha == 1;
  } else {
    TDAOFactory* M = nullptr;
    if (prAcoesInconsistencia) {
      // The argument may be the actions manager itself or a component that owns one; in the second
      // case the first owned manager of that class is taken.
      if (prAcoesInconsistencia->InheritsFrom("TOKA_BASE_TACOESINCONSMGR"))
        M = prAcoesInconsistencia;
      else
        for (int i = 0; i < prAcoesInconsistencia->ComponentCount() && !M; ++i)
          if (auto* d = dynamic_cast<TOKA_BASE_TACOESINCONSMGR*>(prAcoesInconsistencia->Components(i))) M = d;
    }
    if (M && M->Active() && !M->IsEmpty()) {
      const char* c = prOrigem == topEntrada ? "BDENTDESCICMSDESONERADO"
                      : prOrigem == topSaida ? "BDSAIDESCICMSDESONERADO"
                                             : nullptr;
      w = c && SameText(Trim(TDAOFactory::CampoTexto(M, c)), "TRUE");
    }
  }
  FLevaICMSDesoneradoNoDesconto = w;
  return w;
}

// Builds the filter for the current line and applies nothing itself; the result stays in
// FParametroTrocaCFOP until the next call replaces or clears it.
void TImportacaoMovProPadrao::AplicaAcoesCFOP() {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  // The line's filter serves only the actions of the company's loaded CFOP plan: without them
  // nothing reads it, and no filter of an earlier line is kept.
  if (!FPlanoCFOPDaEmpresa || !FDAOAcoesTrocaCFOP || !FDAOAcoesTrocaCFOP->DAOAcoesExistentes()) {
    FParametroTrocaCFOP.reset();
    return;
  }
  auto p = std::make_unique<TParametroFiltroTrocaCFOP>();
  p->iCODNAT = TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao);
  if (TDAOFactory* N = Natureza(p->iCODNAT)) p->sCLASSNAT = TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao);
  if (TDAOFactory* H = Cabecalho(); H && !H->IsEmpty()) {
    p->iCODTER = TDAOFactory::CampoInteiro(H, "BDCODTER"_dao);
    p->SetsCNPJTER(TDAOFactory::CampoTexto(H, "BDCNPJ"_dao));
    p->SetsNOMETER(TDAOFactory::CampoTexto(H, "BDNOMETER"_dao));
  }
  p->iCODPROD = TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao);
  const int wAlt = TDAOFactory::CampoInteiro(P, "BDALTCODPROD"_dao);
  int wNCM = 0;
  // The NCM is looked up only while the line has no alternative product code; otherwise the filter
  // carries 0. The line's own FNCM comes first, then the cache, then the product registry. The
  // registry is asked only when there is no cache at all: a product missing from an existing cache
  // keeps 0.
  if (wAlt == 0) {
    if (FNCM > 0) {
      wNCM = FNCM;
    } else if (FCacheNCM) {
      // The cache is filled at its first use. An empty command text is the mark of a cache not
      // loaded yet, and CarregarNCMs sets that text as its last step.
      if (FCacheNCM->GetCommandText().empty()) CarregarNCMs(FCacheNCM);
      if (FCacheNCM->Active() && FCacheNCM->SearchKey("BDCODPROD", {Variant(p->iCODPROD)}))
        wNCM = TDAOFactory::CampoInteiro(FCacheNCM, "BDNCMPROD"_dao);
    } else if (const TProdutoRegistro* r = ProdutoRegistro(TDAOFactory::CampoInteiro(P, "BDCODEMP"_dao), p->iCODPROD)) {
      wNCM = r->NCM;
    }
  }
  p->iNCMPROD = wNCM;
  FParametroTrocaCFOP = std::move(p);
}

// Looks a product up in three stages: the results already found, a keyed query with the plain
// number as text, and last the company's codes written in another form. Results are remembered by
// company and product, and the returned pointer refers to that stored entry. Null means that the
// code is not positive, there is no product manager, or no row matches.
const TImportacaoMovProPadrao::TProdutoRegistro* TImportacaoMovProPadrao::ProdutoRegistro(int prEmpresa, int prProduto) {
  if (prProduto <= 0 || !FProdutoMgr) return nullptr;
  const std::pair<int, int> k{prEmpresa, prProduto};
  if (auto it = FProdutosRegistro.find(k); it != FProdutosRegistro.end()) return &it->second;
  // The code as the registry writes it (the text of the number) is found by the key, in a query
  // prepared once for every line.
  TConexaoBanco& C = FProdutoMgr->Conexao();
  // Read as a column of the product query is read: empty is 0.
  auto wInteiro = [](const Variant& v) {
    const std::string* t = v.TextPtr();
    return v.IsNull() || (t && Trim(*t).empty()) ? 0 : v.AsInteger();
  };
  const auto wLinhas =
      C.ConsultaRepetida("SELECT P.BDNCMPROD, P.BDCODTIPI FROM TCADPRO_VINC P WHERE P.BDCODEMP = ? AND P.BDCODPROD = ?",
                         {Variant(prEmpresa), Variant(std::to_string(prProduto))});
  if (!wLinhas.empty())
    return &FProdutosRegistro.emplace(k, TProdutoRegistro{wInteiro(wLinhas[0][0]), wInteiro(wLinhas[0][1])})
                .first->second;
  // A miss: the company's codes written in another form, read once (the first of a number kept).
  auto wOutra = FProdutosOutraForma.find(prEmpresa);
  // The scan over all codes of a company is costly, so it runs once, at the first miss. The
  // company's entry is created before the rows are read, so a company without unusual codes is not
  // scanned again either.
  if (wOutra == FProdutosOutraForma.end()) {
    wOutra = FProdutosOutraForma.emplace(prEmpresa, std::map<long long, TProdutoRegistro>()).first;
    TTextoSQL w("SELECT P.BDCODPROD, P.BDNCMPROD, P.BDCODTIPI FROM TCADPRO_VINC P WHERE P.BDCODEMP = ");
    w << prEmpresa;
    for (const auto& l : C.ConsultaSQL(w.Texto())) {
      const std::string wCodigo = l[0].AsStringDef();
      const long long n = NumeroDoCodigoProduto(wCodigo);
      // Codes already in plain form are left out, because the keyed query finds those. "0012" is
      // stored under 12, while "12" is skipped; if "012" follows, emplace keeps the entry made for
      // "0012".
      if (n > 0 && wCodigo != std::to_string(n))
        wOutra->second.emplace(n, TProdutoRegistro{wInteiro(l[1]), wInteiro(l[2])});
    }
  }
  const auto it = wOutra->second.find(prProduto);
  if (it == wOutra->second.end()) return nullptr;
  // The match is copied into the common results, so the next line with this product is answered at
  // the first stage.
  return &FProdutosRegistro.emplace(k, it->second).first->second;
}

// Fills the cache with the NCM of each registry product that has a row for this company. Nothing
// is created or changed when the registry is closed or empty, or when its current row has a blank
// or zero code. The cache is passed by reference, because it is created here on demand with this
// object as owner. The loop leaves the registry past its last row.
void TImportacaoMovProPadrao::CarregarNCMs(TSQLMGR*& prCache) {
  TDAOFactory* R = FDAOProduto;
  if (!R || !R->Active() || R->IsEmpty() || TDAOFactory::CampoTexto(R, "BDCODPROD"_dao).empty() ||
      TDAOFactory::CampoTexto(R, "BDCODPROD"_dao) == "0")
    return;
  if (!prCache) prCache = TSQLMGR::CreateMgr(this);
  TConexaoBanco& C = prCache->Conexao();
  // The auxiliary table is emptied first, so products of an earlier load cannot join into this
  // one.
  C.ExecSQL("DELETE FROM TMP_TCADPRO_AUX");
  // One typed row per product of the registry; a failing insert stops the load with its error.
  for (R->First(); !R->Eof(); R->Next()) {
    const int wProd = StrToIntDef(Trim(TDAOFactory::CampoTexto(R, "BDCODPROD"_dao)), 0);
    // A code that is not an integer converts to 0 and is left out, since the auxiliary table is
    // joined by number.
    if (wProd == 0) continue;
    TTextoSQL w("INSERT INTO TMP_TCADPRO_AUX(BDCODPROD) VALUES (");
    w << wProd << ")";
    C.ExecSQL(w.Texto());
  }
  TTextoSQL w("SELECT A.BDCODPROD, V.BDNCMPROD FROM TMP_TCADPRO_AUX A JOIN TCADPRO_VINC V ON(V.BDCODEMP = ");
  w << FCodEmpLay << " AND V.BDCODPROD = A.BDCODPROD)";
  prCache->CommandText(w.Texto());
}

// Finds where the header keeps its SPED, withholding and deduction rows. AplicaAcoesLado uses
// these positions, so this has to run before it for the same header. They are set to -1 first, so
// a position found for another header cannot be used by mistake.
void TImportacaoMovProPadrao::AplicaAcoes() {
  FIndiceSped = FIndiceRet = FIndiceDed = -1;
  TDAOFactory* H = Cabecalho();
  TDAOFactory* E = GetEmpresa();
  if (!H) return;
  if (E && TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao) > 0 && !H->IsEmpty()) {
    const int wModelo = TDAOFactory::CampoInteiro(H, "BDMODELO"_dao);
    const bool wC100 = EmModelos(wModelo, {1, 4, 55});
    const bool wD100 = EmModelos(wModelo, {7, 8, 9, 10, 26, 27, 57, 63, 67});
    const char* wClasse = wC100 ? "TOKA_EMP_TC100MGR" : wD100 ? "TOKA_EMP_TD100PADRAOMGR" : nullptr;
    if (wClasse) {
      FIndiceSped = TUtilImportacao_Padrao_Treeview::GetIndAgregado(H, wClasse);
      TDAOFactory* wProprio = wC100 ? static_cast<TDAOFactory*>(FDAO_C100.get()) : FDAO_D100.get();
      // When the header has no row set of the needed class, this writer's own is attached to it.
      // The position is then asked for again, because the earlier search had nothing to find.
      if (FIndiceSped < 0 && wProprio) {
        H->AddAggregateDAO(wProprio);
        // Each header is recorded once, however many lines it has. FreeNotification has this
        // object told when the header is destroyed, so the recorded pointer can be dealt with in
        // time.
        if (std::find(FCabecalhosAgregados.begin(), FCabecalhosAgregados.end(), H) == FCabecalhosAgregados.end()) {
          FCabecalhosAgregados.push_back(H);
          H->FreeNotification(this);
        }
        FIndiceSped = TUtilImportacao_Padrao_Treeview::GetIndAgregado(H, wClasse);
      }
    }
  }
  FIndiceRet = TUtilImportacao_Padrao_Treeview::GetIndAgregado(H, "TRetencaoPadraoDAOMGR");
  FIndiceDed = TUtilImportacao_Padrao_Treeview::GetIndAgregado(H, "TOKA_EMP_TMOVDEDPADRAOMGR");
}

// Applies the exchange plan to the current line for one side, entries or exits. The plan receives
// the line, the header and the related rows located by AplicaAcoes, and calls back into
// PreencheParametroFiltroTroca for the values to compare.
void TImportacaoMovProPadrao::AplicaAcoesLado(bool prSaida) {
  TOKA_BASE_TPLANOACOESTROCAMGR* A = FDAOAcoesTroca;
  TDAOFactory* H = Cabecalho();
  if (!A || !H) return;
  const auto& ag = H->GetAggregates();
  // A position of -1, or one beyond the current list, becomes null instead of an invalid access.
  auto wAg = [&](int i) { return i >= 0 && i < static_cast<int>(ag.size()) ? ag[i] : nullptr; };
  TDAOFactory* E = GetEmpresa();
  // A CF-e SAT exit of a company with an EFD configuration: the header takes the SPED row's place.
  TDAOFactory* wSped = wAg(FIndiceSped);
  if (prSaida && E && TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao) > 0 && !H->IsEmpty() &&
      TDAOFactory::CampoInteiro(H, "BDMODELO"_dao) == 59)
    wSped = H;
  bool wTrocou = false;
  int wChave = FChaveLay;
  A->AplicaAcoesMovProd(
      FDAOMovProd, prSaida ? tltSaidas : tltEntradas,
      [this](TParametroFiltroTroca& p) { PreencheParametroFiltroTroca(p); }, FDAOProduto,
      E ? TDAOFactory::CampoInteiro(E, "BDFORMATRIBUTACAO"_dao) : 0, VlrZ(FValor_SetVlrFreteLay), H, wSped, wTrocou,
      wChave, FChaveSpedPlano, wAg(FIndiceRet), wAg(FIndiceDed), FDataNatRend);
  // wTrocou comes back from the plan. A change is noted for the document as a whole, by company
  // and key, and only an entry/exit item writer with an exchange list can record it.
  if (wTrocou)
    if (auto* S = ItemEntSai(); S && S->GetListaTrocas()) S->GetListaTrocas()->SetEfetuouTroca(FCodEmpLay, FChaveLay, true);
}

// Picks the header rows that receive the adjustments. Models 6, 28, 29 and 66 take the C595 rows
// when these were found; everything else takes the C195 rows. The positions come from
// AplicaAcoesCATSP, so before it has run the result is null.
TDAOFactory* TImportacaoMovProPadrao::AgregadoC195() const {
  TDAOFactory* H = Cabecalho();
  if (!H) return nullptr;
  const auto& a = H->GetAggregates();
  if (FIndiceC595 >= 0 && FIndiceC595 < static_cast<int>(a.size())) {
    const int wModelo = H->IsEmpty() ? 0 : TDAOFactory::CampoInteiro(H, "BDMODELO"_dao);
    if (EmModelos(wModelo, {6, 28, 29, 66})) return a[FIndiceC595];
  }
  return FIndiceC195 >= 0 && FIndiceC195 < static_cast<int>(a.size()) ? a[FIndiceC195] : nullptr;
}

// Prepares the state and adjustment plans for the current line: it locates the rows they write to,
// passes on the observation rows and builds the shared filter. AplicaPlanoEstadual and
// AplicaAcoesAjuste both stop without that filter, so this must come before them on each line.
void TImportacaoMovProPadrao::AplicaAcoesCATSP() {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  TDAOFactory* H = Cabecalho();
  TDAOFactory* E = GetEmpresa();
  const bool wCab = H && !H->IsEmpty();
  const int wModelo = wCab ? TDAOFactory::CampoInteiro(H, "BDMODELO"_dao) : 0;
  if (H) {
    const auto& a = H->GetAggregates();
    for (int i = 0; i < static_cast<int>(a.size()); ++i) {
      if (!a[i]->InheritsFrom("TOKA_EMP_TC195PADRAOMGR")) continue;
      // The C195 and C595 rows share one class and differ by operation type, so the class test
      // alone is not enough. That test just above is also what makes the static_cast valid. The
      // first match is kept, and only for a document model that uses that kind of row.
      const bool wC595 = static_cast<TOKA_EMP_TC195PADRAOMGR*>(a[i])->GetTipoOperacao() == tpC595C597;
      if (FIndiceC195 == -1 && !wC595 && EmModelos(wModelo, {1, 4, 55, 65})) FIndiceC195 = i;
      if (FIndiceC595 == -1 && wC595 && EmModelos(wModelo, {6, 28, 29, 66})) FIndiceC595 = i;
    }
  }
  if (E && CampoTextoIgual(E, "BDSIGLAUF"_dao, "PE"))
    FIndiceC177 = TUtilImportacao_Padrao_Treeview::GetIndAgregado(P, "TOKA_EMP_TMOVPROPADRAOC177MGR");
  // Done before the filter test, so the managers receive the observation rows even when this line
  // builds no filter.
  if (FImportacaoItemPadrao && FImportacaoItemPadrao->GetDAOObservacao()) {
    if (FDAOAcoesCAT) FDAOAcoesCAT->SetDAOObservacao(FImportacaoItemPadrao->GetDAOObservacao());
    if (FDAOAcoesAjuste) FDAOAcoesAjuste->SetDAOObservacao(FImportacaoItemPadrao->GetDAOObservacao());
  }
  // The line's filter serves only the actions of a loaded state or adjustment plan (the two that
  // read it): without one nothing reads it, and no filter of an earlier line is kept.
  if (!(FDAOAcoesCAT && FCodPlaCATCarregado > 0) && !(FDAOAcoesAjuste && FCodPlaAjusteCarregado > 0)) {
    FParametroTrocaCAT.reset();
    return;
  }
  auto p = std::make_unique<TParametroFiltroTrocaCAT>();
  p->iMODELO = wModelo;
  p->iCODNAT = TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao);
  p->iCODCSTICMSFIL = TDAOFactory::CampoInteiro(P, "BDCODCSTICMS"_dao);
  p->cALIQICMS = Linha("BDALIQICMS"_dao);
  p->iCODPROD = TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao);
  if (P->FindField("BDCODSAIDA"_dao)) p->sCodSaida = TDAOFactory::CampoTexto(P, "BDCODSAIDA"_dao);
  if (P->FindField("BDCODPRODARQ"_dao)) p->sCodEntrada = TDAOFactory::CampoTexto(P, "BDCODPRODARQ"_dao);
  // The exit and entry codes stand in for each other. If only BDCODPRODARQ holds "A1", both filter
  // fields become "A1", and a plan row written for either code can match.
  if (p->sCodSaida.empty()) p->sCodSaida = p->sCodEntrada;
  if (p->sCodEntrada.empty()) p->sCodEntrada = p->sCodSaida;
  if (P->FindField("BDORIGEMPROD"_dao)) p->iOrigemProd = TDAOFactory::CampoInteiro(P, "BDORIGEMPROD"_dao);
  p->sDescProd = TDAOFactory::CampoTexto(P, "BDDESCPROD"_dao);
  if (P->FindField("BDCODIGOEAN"_dao)) p->sCodEan = TDAOFactory::CampoTexto(P, "BDCODIGOEAN"_dao);
  if (wCab) {
    p->sCGCTer = TDAOFactory::CampoTexto(H, "BDCNPJ"_dao);
    p->sNomeTer = TDAOFactory::CampoTexto(H, "BDNOMETER"_dao);
    p->sESPECIE = TDAOFactory::CampoTexto(H, "BDESPECIE"_dao);
    p->sSERIE = TDAOFactory::CampoTexto(H, "BDSERIE"_dao);
  }
  // The registry's NCM goes to iNCMPROD and the line's own FNCM to iNCM. They are separate fields
  // and may differ; a product missing from the registry leaves the first at its initial value.
  if (const TProdutoRegistro* r = ProdutoRegistro(FCodEmpLay, p->iCODPROD)) {
    p->iCodTipi = r->CodTipi;
    p->iNCMPROD = r->NCM;
  }
  p->iNCM = FNCM;
  // Depends on the CNPJ copied from the header above. Without a header that text is still empty
  // and the type is 0.
  p->iTipoPart = GetTipoParticipante(p->sCGCTer);
  if (TDAOFactory* N = Natureza(p->iCODNAT)) p->sCLASSNAT = TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao);
  if (E) p->iCODUFEMP = TDAOFactory::CampoInteiro(E, "BDCODUF"_dao);
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H)) {
    TDAOFactory* T = HE->GetDAOTerceiros();
    if (T && !T->IsEmpty() && T->FindField("BDCODUFLAYOUT"_dao)) p->iCODUFMOV = TDAOFactory::CampoInteiro(T, "BDCODUFLAYOUT"_dao);
  }
  p->iCODMOTDES = TDAOFactory::CampoInteiro(P, "BDMOTDESONERACAO"_dao);
  FParametroTrocaCAT = std::move(p);
}

// Applies the loaded state plan with the filter left by AplicaAcoesCATSP. A PE company whose line
// has C177 rows writes there, with the emission month, and goes no further. In the other cases the
// plan writes to the C195 or C595 rows with a month of 0, and nothing happens if the header has
// none.
void TImportacaoMovProPadrao::AplicaPlanoEstadual(bool prC197, const char* /*prColunaC197*/) {
  TOKA_BASE_TPLANOACOESCATPadrao* C = FDAOAcoesCAT;
  TDAOFactory* E = GetEmpresa();
  if (!C || FCodPlaCATCarregado <= 0 || !FParametroTrocaCAT) return;
  if (E) C->SetDeveImportarC197(prC197);
  int wChave = 0;
  TDAOFactory* C177 = FDAOMovProd->GetDAOC177();
  if (C177 && E && UpperCase(Trim(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao))) == "PE") {
    C->AplicaAcoesMovProd(FDAOMovProd, C177, *FParametroTrocaCAT, wChave, RefEmissaoCabecalho());
    return;
  }
  if (TDAOFactory* S = AgregadoC195()) C->AplicaAcoesMovProd(FDAOMovProd, S, *FParametroTrocaCAT, wChave, 0);
}

// Applies the adjustment plan to the same rows and with the same filter as the state plan. The
// caller names the company column that tells whether C197 rows are wanted, so the same code serves
// different callers.
void TImportacaoMovProPadrao::AplicaAcoesAjuste(const char* prColunaC197, TDAOFactory* prAntecipacao, int prRef) {
  TOKA_BASE_TPLANOACOESAJUSTEMGR* A = FDAOAcoesAjuste;
  TDAOFactory* E = GetEmpresa();
  if (!A || !E || FCodPlaAjusteCarregado <= 0 || !FParametroTrocaCAT) return;
  A->SetDeveImportarC197(Ligado(E, prColunaC197));
  TDAOFactory* wDif = nullptr;
  if (auto* I = dynamic_cast<TLancamentoItemEntSaiMGR*>(FDAOMovProd->GetParent())) {
    wDif = I->GetDiferencialAliquota();
    // The general differential rows are preferred, and the PR ones are used when those are missing
    // or empty. The rows of the current line must therefore be written before this call if the
    // plan is to see them.
    if (!wDif || wDif->IsEmpty()) wDif = I->GetDiferencialAliquotaPR();
  }
  int wChave = 0;
  if (TDAOFactory* S = AgregadoC195()) A->AplicaAcoesMovProd(FDAOMovProd, S, *FParametroTrocaCAT, wChave, prRef, wDif, prAntecipacao);
}

// Fills the filter the exchange plan compares with its rows, from the line, the header and the
// values read from the file. Optional columns are tested first, because not all lines and headers
// have them.
void TImportacaoMovProPadrao::PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  TDAOFactory* H = Cabecalho();
  const bool wCab = H && !H->IsEmpty();
  prParametro.SetiCHAVE(TDAOFactory::CampoInteiro(P, "BDCHAVE"_dao));
  prParametro.SetiORDEM(TDAOFactory::CampoInteiro(P, "BDORDEM"_dao));
  prParametro.SetiORDEMPROD(TDAOFactory::CampoInteiro(P, "BDORDEMPRO"_dao));
  if (wCab) {
    prParametro.SetiMODELO(TDAOFactory::CampoInteiro(H, "BDMODELO"_dao));
    prParametro.SetsESPECIE(Trim(TDAOFactory::CampoTexto(H, "BDESPECIE"_dao)));
    // Headers staged in an exits session have no working column for the file's series: theirs is it.
    prParametro.SetsSERIE(Trim(TDAOFactory::CampoTexto(H, H->FindField("BDSERIEORIGINAL"_dao) ? "BDSERIEORIGINAL" : "BDSERIE")));
    if (H->FindField("BDCONDPGTO"_dao)) prParametro.SetiCONDPGTOFIL(TDAOFactory::CampoInteiro(H, "BDCONDPGTO"_dao));
  }
  const int wNat = TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao);
  prParametro.SetiCODNAT(wNat);
  // In this mode the participant comes from the file's own values and no participant code is set.
  // Otherwise the code, CNPJ and name all come from the header.
  if (FisConvenioICMS11503) {
    prParametro.SetsCNPJTER(FCNPJTerLay);
    prParametro.SetsNOMETER(FNomeTerLay);
  } else if (wCab) {
    prParametro.SetiCODTER(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao));
    prParametro.SetsCNPJTER(TDAOFactory::CampoTexto(H, "BDCNPJ"_dao));
    prParametro.SetsNOMETER(TDAOFactory::CampoTexto(H, "BDNOMETER"_dao));
  }
  prParametro.SetiCODPROD(TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao));
  prParametro.SetdVlrPIS(Linha("BDVLRPIS"_dao).ToDouble());
  prParametro.SetdVlrCofins(Linha("BDVLRCOFINS"_dao).ToDouble());
  prParametro.SetcALIQICMSFIL(Linha("BDALIQICMS"_dao));
  std::string wSaida = P->FindField("BDCODSAIDA"_dao) ? TDAOFactory::CampoTexto(P, "BDCODSAIDA"_dao) : std::string();
  std::string wEntrada = P->FindField("BDCODPRODARQ"_dao) ? TDAOFactory::CampoTexto(P, "BDCODPRODARQ"_dao) : std::string();
  if (wSaida.empty()) wSaida = wEntrada;
  if (wEntrada.empty()) wEntrada = wSaida;
  prParametro.SetsCodSaida(wSaida);
  prParametro.SetsCodEntrada(wEntrada);
  TField* wConsu = wCab ? H->FindField("BDCONSUFINAL"_dao) : nullptr;
  // -1 means that the header does not state whether the buyer is a final consumer, which keeps
  // that case apart from a stated 0.
  prParametro.SetiCONSUFINALFIL(wConsu && !wConsu->IsNull() ? wConsu->AsInteger() : -1);
  if (P->FindField("BDORIGEMPROD"_dao)) prParametro.SetiOrigemProd(TDAOFactory::CampoInteiro(P, "BDORIGEMPROD"_dao));
  prParametro.SetsDescProd(TDAOFactory::CampoTexto(P, "BDDESCPROD"_dao));
  const Currency wValor = Linha("BDVLRITEM"_dao);
  // The item value goes in three times, since the plan can test it as equal to, less than or
  // greater than a limit, each through its own field.
  prParametro.SetcVlrIgualA(wValor);
  prParametro.SetcVlrMenorQue(wValor);
  prParametro.SetcVlrMaiorQue(wValor);
  if (P->FindField("BDCODIGOEAN"_dao)) prParametro.SetsCodEan(TDAOFactory::CampoTexto(P, "BDCODIGOEAN"_dao));
  if (TDAOFactory* N = Natureza(wNat)) prParametro.SetsCLASSNAT(TDAOFactory::CampoTexto(N, "BDCLASSIFICACAO"_dao));
  if (FCodEx > 0) prParametro.SetiCodEx(FCodEx);
  if (FNCM > 0) prParametro.SetiNCMPROD(FNCM);
}

// ---- adjustments of the current line -------------------------------------------------------------------

TImportacaoMovProPadrao::TLadoPorClasse TImportacaoMovProPadrao::LadoPorClasse() {
  // The class is examined at the first call and the answer kept, as an object's class does not
  // change. lcNenhum is kept as well, so a writer of neither side is not examined again.
  if (FLadoPorClasse == lcNaoVisto)
    FLadoPorClasse = InheritsFrom("TImportacaoMovProEnt")   ? lcEntrada
                     : InheritsFrom("TImportacaoMovProSai") ? lcSaida
                                                            : lcNenhum;
  return FLadoPorClasse;
}

// Replaces the line's ICMS base reduction with the one registered for the company. The full base
// is recovered from the given one, then reduced again. With a base of 80 and a reduction of 20,
// the full base is 80 / 0.8 = 100; a registered reduction of 30 gives a base of 70, and a rate of
// 18 gives an ICMS of 12.60.
void TImportacaoMovProPadrao::SetRedBCICMSCadEmp() {
  TDAOFactory* E = GetEmpresa();
  if (!E) return;
  const Currency wBase = Linha("BDBCICMS"_dao), wRed = Linha("BDREDBCICMS"_dao), c100(100);
  // A reduction of 100 left no base to restore: the base stays as given.
  Currency wCheia = wBase;
  // The limits keep the divisor above zero and skip the division when there is no reduction, where
  // the given base is already the full one.
  if (wRed > Currency() && wRed < c100) wCheia = Arredonda4(wBase / ((c100 - wRed) / c100));
  // The registered reductions are columns of the company registry (the company row lacks them).
  auto it = FReducaoCadEmp.find(FCodEmpLay);
  // Both reductions are read once per company and kept. A missing row or a null column becomes 0,
  // which below means that no reduction is registered and the line stays as it is.
  if (it == FReducaoCadEmp.end()) {
    TTextoSQL w("select BDREDBCICMSENT, BDREDBCICMSSAI from TEMPRESAS where BDCODEMP = ");
    w << FCodEmpLay;
    const auto r = FDAOMovProd->Conexao().ConsultaSQL(w.Texto());
    auto wMoeda = [&](size_t i) { return r.empty() || r[0][i].IsNull() ? Currency() : r[0][i].AsCurrency(); };
    it = FReducaoCadEmp.emplace(FCodEmpLay, std::make_pair(wMoeda(0), wMoeda(1))).first;
  }
  const Currency wEnt = it->second.first, wSai = it->second.second;
  Currency wNova;
  const TLadoPorClasse wLado = LadoPorClasse();
  if (wLado == lcEntrada && wEnt > Currency())
    wNova = wEnt;
  else if (wLado == lcSaida && wSai > Currency())
    wNova = wSai;
  else
    return;
  PoeLinha("BDREDBCICMS"_dao, wNova);
  // Without a base only the percentage is written. The ICMS value is recalculated only for a
  // positive rate, so a line without a rate keeps the value it came with.
  if (wBase > Currency()) {
    const Currency wNovaBase = Arredonda4((c100 - wNova) / c100 * wCheia);
    PoeLinha("BDBCICMS"_dao, wNovaBase);
    const Currency wAliq = Linha("BDALIQICMS"_dao);
    if (wAliq > Currency()) PoeLinha("BDVLRICMS"_dao, Arredonda4(wAliq / c100 * wNovaBase));
  }
}

// Either the company or the operation nature can ask for the sum; the nature is looked up only
// when the company's flag is off.
bool TImportacaoMovProPadrao::IsSomaSTProduto() {
  if (Ligado(GetEmpresa(), "BDSOMASTPROD")) return true;
  TDAOFactory* N = Natureza(TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODNAT"_dao));
  return N && Ligado(N, "BDSOMASTPROD");
}

// A nature that is found but not marked for substitution has its ST columns zeroed, and nothing is
// summed. An unknown nature zeroes nothing. In the other cases the ST value may go into the item
// value: 100 with an ST of 15 becomes 115. The sum is stored in the line, so a second call on the
// same line would add the 15 again.
void TImportacaoMovProPadrao::DestacaValoresST() {
  const int wNat = TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODNAT"_dao);
  if (TDAOFactory* N = Natureza(wNat); N && !Ligado(N, "BDSUBSTRIBNAT")) {
    for (const TColunaDAO* c : {&"BDBCST"_dao, &"BDALIQST"_dao, &"BDVLRST"_dao}) PoeLinha(*c, Currency());
    return;
  }
  if (IsSomaSTProduto()) PoeLinha("BDVLRITEM"_dao, Linha("BDVLRITEM"_dao) + Linha("BDVLRST"_dao));
}

bool TImportacaoMovProPadrao::IsSomaIPIProduto() {
  if (Ligado(GetEmpresa(), "BDSOMAIPIPROD")) return true;
  TDAOFactory* N = Natureza(TDAOFactory::CampoInteiro(FDAOMovProd, "BDCODNAT"_dao));
  return N && Ligado(N, "BDSOMAIPIPROD");
}

// Adds the IPI held in FVlrIPILay, not the line's BDVLRIPI column, so the result does not depend
// on whether DestacaValoresIPI has already zeroed that column. As with ST, a second call would add
// it twice.
void TImportacaoMovProPadrao::SomarIPIProduto() {
  if (IsSomaIPIProduto() && FVlrIPILay > Currency()) PoeLinha("BDVLRITEM"_dao, Linha("BDVLRITEM"_dao) + FVlrIPILay);
}

void TImportacaoMovProPadrao::DestacaValoresIPI() {
  TDAOFactory* E = GetEmpresa();
  // Only a company without an IPI configuration (code 0) has the IPI columns blanked; one with a
  // configuration keeps the values as given.
  if (!E || TDAOFactory::CampoInteiro(E, "BDCODCONFIPI"_dao) != 0) return;
  if (TField* f = FDAOMovProd->FindField("BDCODCSTIPI"_dao)) f->Clear();
  if (TField* f = FDAOMovProd->FindField("BDCODEXPCSTIPI"_dao)) f->SetAsInteger(0);
  for (const TColunaDAO* c : {&"BDBCIPI"_dao, &"BDALIQIPI"_dao, &"BDVLRIPI"_dao}) PoeLinha(*c, Currency());
}

// The ICMS base, rate and value stay when the company's settings allow their import. They are
// zeroed otherwise, and also when there is no company row.
void TImportacaoMovProPadrao::SetAjusteValoresICMS_SN() {
  TDAOFactory* E = GetEmpresa();
  if (E && TSimplesNacional_Util::ImportarValoresICMSSN(E)) return;
  for (const TColunaDAO* c : {&"BDBCICMS"_dao, &"BDALIQICMS"_dao, &"BDVLRICMS"_dao}) PoeLinha(*c, Currency());
}

// Hands the finished line to the item writer, so the steps that change the line's values have to
// come before it. InicializaVariaveis is called first because it would otherwise wipe what is set
// here. FImportacaoItemPadrao must already be assigned, as it is used without a test.
void TImportacaoMovProPadrao::SetItemLancamento(bool /*prAplicaPlanos*/) {
  TImportacaoItemLancamentoPadrao* W = FImportacaoItemPadrao;
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  W->InicializaVariaveis();
  if (auto* S = ItemEntSai()) S->SetTrataCST_060(FTrataCST_060);
  W->SetCodEmpLay(TDAOFactory::CampoInteiro(P, "BDCODEMP"_dao));
  W->SetChaveLay(TDAOFactory::CampoInteiro(P, "BDCHAVE"_dao));
  W->SetCodNatLay(TDAOFactory::CampoInteiro(P, "BDCODNAT"_dao));
  W->SetRedBCICMSLay(Linha("BDREDBCICMS"_dao));
  W->SetBCICMSREDLay(FBCICMSRedLay);
  // With a discount of 10 and an abatement of 4, the item receives 14 when the ICMS relief goes
  // into the discount and 10 when it does not. The flag is the one kept by
  // SetLevaICMSDesoneradoNoDesconto.
  W->SetDescontoLay(FLevaICMSDesoneradoNoDesconto ? Linha("BDVLRDESC"_dao) + Linha("BDVLRABATNT"_dao) : Linha("BDVLRDESC"_dao));
  W->SetVlrPISLay(Linha("BDVLRPIS"_dao));
  W->SetVlrCofinsLay(Linha("BDVLRCOFINS"_dao));
  W->SetSomaPISST(P->GetSomaPISST());
  W->SetSomaCOFINSST(P->GetSomaCOFINSST());
  W->SetVlrPISSTLay(FVlrPISST);
  W->SetVlrCofinsSTLay(FVlrCofST);
  W->SetVlrFrete(FValor_SetVlrFreteLay);
  W->SetVlrSeguro(FValor_SetVlrSeguroLay);
  W->SetVlrImpostoImp(FImpostoImportacao);
  W->SetVlrFCPRetLay(VlrZ(FValor_SetFCPRETIDOLay));
  W->SetVlrFCPLay(FValor_SetVLRFCPLay);
  W->SetVlrAFRMMLay(FVlrAFRMM);
  if (auto* S = ItemEntSai()) {
    // IBS and CBS share one base column, so both receive the same base.
    S->SetIBSBase(Linha("BDIBS_CBS_BASE"_dao));
    S->SetCBSBase(Linha("BDIBS_CBS_BASE"_dao));
    // The two IBS rates are passed only when positive; otherwise the item keeps what
    // InicializaVariaveis gave it. The IBS value below is the sum of the state and municipal
    // parts.
    if (Linha("BDIBS_UF_ALIQ_UF"_dao) > Currency()) S->SetIBSAliq_UF(Linha("BDIBS_UF_ALIQ_UF"_dao));
    if (Linha("BDIBS_MUN_ALIQ_MUNICIP"_dao) > Currency()) S->SetIBSAliq_Mun(Linha("BDIBS_MUN_ALIQ_MUNICIP"_dao));
    S->SetIBSValor(Linha("BDIBS_UF_VALOR_UF"_dao) + Linha("BDIBS_MUN_VALOR_MUNICIP"_dao));
    S->SetCBSAliq(Linha("BDIBS_CBS_ALIQ_CBS"_dao));
    S->SetCBSValor(Linha("BDIBS_CBS_VALOR_CBS"_dao));
    S->SetISBase(Linha("BDIS_BASE"_dao));
    S->SetISALiq(Linha("BDIS_ALIQUOTA"_dao));
    S->SetISValor(Linha("BDIS_VALOR_TOTAL"_dao));
  }
}

// Adds this line's ST contributions to the document's running totals, so it is meant to run once
// per line. AtualizaValoresC100 later writes the totals and clears them.
void TImportacaoMovProPadrao::SetDadosC100() {
  if (FVlrPISST > Currency()) FTotalPISST = FTotalPISST + FVlrPISST;
  if (FVlrCofST > Currency()) FTotalCOFINSST = FTotalCOFINSST + FVlrCofST;
}

// Writes the totals gathered over the lines to the document's C100 row. There is nothing to do
// when both totals are zero, FIsCBENEFSC is off and no positive abatement was given, so the row is
// then not edited at all.
void TImportacaoMovProPadrao::AtualizaValoresC100() {
  if (FTotalPISST == Currency() && FTotalCOFINSST == Currency() && !FIsCBENEFSC && !(FVlrAbatimentoC100 > Currency()))
    return;
  TDAOFactory* I = FDAOMovProd ? FDAOMovProd->GetParent() : nullptr;
  TDAOFactory* H = I ? I->GetParent() : nullptr;
  if (H)
    for (TDAOFactory* d : H->GetAggregates()) {
      if (!d->InheritsFrom("TOKA_EMP_TC100MGR")) continue;
      // The search also moves the rows to the current document. Only the first row set that holds
      // it is updated.
      if (!d->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmpLay), Variant(FChaveLay)})) continue;
      d->Edit();
      d->FieldByName("BDVLRTOTPISST"_dao).SetAsCurrency(FTotalPISST);
      d->FieldByName("BDVLRTOTCOFINSST"_dao).SetAsCurrency(FTotalCOFINSST);
      // -1 marks an abatement that was not given and leaves the column untouched. A 0 is written,
      // but only when one of the other conditions brought the method this far.
      if (FVlrAbatimentoC100 > Currency(-1)) d->FieldByName("BDVLRABATNT"_dao).SetAsCurrency(FVlrAbatimentoC100);
      d->Post();
      break;
    }
  // Cleared whether or not a row was found, so that one document's totals cannot run into the
  // next.
  FTotalPISST = FTotalCOFINSST = Currency();
  FVlrAbatimentoC100 = Currency(-1);
}

// Translates the file's CSOSN into a CST, with a positive reduced base choosing the variant with
// reduction: "201" becomes "070" with it and "010" without. Only these exact three-character codes
// match; for any other text the result is empty, which callers must expect.
std::string TImportacaoMovProPadrao::GetCorrelacaoCSOSNxCST() const {
  const bool wRed = FBCICMSRedLay > Currency();
  const std::string& c = FCSTICMSLay;
  if (c == "101") return wRed ? "020" : "000";
  if (c == "102") return "040";
  if (c == "103" || c == "300" || c == "400") return wRed ? "020" : "040";
  if (c == "201") return wRed ? "070" : "010";
  if (c == "202" || c == "203") return wRed ? "070" : "030";
  if (c == "500") return "060";
  if (c == "900") return "090";
  return std::string();
}

// Completes the product registry from a line. A value is copied only when it is positive and the
// registry column is null or zero, so what is already registered stays and the first line with a
// value wins. A product not found changes nothing.
void TImportacaoMovProPadrao::SetRegitrosInformacoesCadastroProduto(int prCodProd, TDAOFactory* prDAO,
                                                                    bool prPorVinculo) {
  TDAOFactory* R = FDAOProduto;
  if (!R || !prDAO || !R->Active()) return;
  // With prPorVinculo the number given is a linked product code and is searched in that column
  // instead.
  if (!R->SearchKey(prPorVinculo ? "BDCODPRODVINC" : "BDCODPROD", {Variant(prCodProd)})) return;
  const bool wEnt = prDAO->ClassNameIs("TOKA_EMP_TMOVPROENTMGR"), wSai = prDAO->ClassNameIs("TOKA_EMP_TMOVPROSAIMGR");
  auto wLinha = [&](const char* c) {
    TField* f = prDAO->FindField(c);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
  };
  struct TPar {
    const char *Cadastro, *Linha;
  };
  // Pairs a registry column with the line column that feeds it. The names often differ, because
  // the registry keeps separate entry and exit columns where the line has one: BDCODCSTCOFENT and
  // BDCODCSTCOFSAI are both fed by BDCODCSTCOF. A registry column that does not exist is skipped
  // in the loop, and a missing line column reads as zero.
  std::vector<TPar> wPares = {{"BDCODCSTICMS", "BDCODCSTICMS"}, {"BDALIQICMS", "BDALIQICMS"}, {"BDALIQIPI", "BDALIQIPI"}};
  if (wEnt)
    wPares.insert(wPares.end(), {{"BDCODCSTCOFENT", "BDCODCSTCOF"}, {"BDALIQCOFENT", "BDALIQCOFINS"},
                                 {"BDCODCSTIPIENT", "BDCODCSTIPI"}, {"BDCODCSTPISENT", "BDCODCSTPIS"},
                                 {"BDALIQPISENT", "BDALIQPIS"}});
  if (wSai)
    wPares.insert(wPares.end(), {{"BDCODCSTCOFSAI", "BDCODCSTCOF"}, {"BDALIQCOF", "BDALIQCOFINS"},
                                 {"BDCODCSTIPISAI", "BDCODCSTIPI"}, {"BDCODCSTPISSAI", "BDCODCSTPIS"},
                                 {"BDALIQPIS", "BDALIQPIS"}});
  if (wEnt || wSai) wPares.push_back({"BDALIQFCP", "BDALQFCP"});
  R->Edit();
  for (const auto& p : wPares) {
    TField* f = R->FindField(p.Cadastro);
    if (!f) continue;
    const Currency v = wLinha(p.Linha);
    if ((f->IsNull() || f->AsCurrency() == Currency()) && v > Currency()) f->SetAsCurrency(v);
  }
  R->Post();
}

// Goes through all the lines and leaves the cursor after the last one. A line with its own product
// code uses it, the linked code serves when there is none, and a line with neither is passed over.
void TImportacaoMovProPadrao::SetDadosCadastroProduto() {
  TOKA_EMP_TMOVPROPADRAOMGR* P = FDAOMovProd;
  if (!P) return;
  for (P->First(); !P->Eof(); P->Next()) {
    const int wProd = TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao), wVinc = TDAOFactory::CampoInteiro(P, "BDCODPRODVINC"_dao);
    if (wProd < 1 && wVinc > 0)
      SetRegitrosInformacoesCadastroProduto(wVinc, P, true);
    else if (wProd >= 1)
      SetRegitrosInformacoesCadastroProduto(wProd, P, false);
  }
}

// ---- rate differential --------------------------------------------------------------------------

int TImportacaoMovProPadrao::GetDifAliqEmpresa(int prCodEmp, int prRef) {
  // Takes the latest setting that starts at or before the reference. With rows at references 10
  // and 30, a reference of 20 selects the row at 10. No row, or a null type, gives 2, which
  // GetDifAliqEstado reads as leaving the choice to the state.
  TTextoSQL w("select first 1 coalesce(BDTIPODIF, 2) BDTIPODIF, BDREFEMP FROM OKA_BASE_TEMPPARINTEG WHERE BDCODEMP = ");
  w << prCodEmp << " and BDREFEMP <= " << prRef << " order by BDREFEMP desc";
  const auto r = FDAOMovProd->Conexao().ConsultaSQL(w.Texto());
  return r.empty() || r[0][0].IsNull() ? 2 : static_cast<int>(r[0][0].AsInt64Def());
}

// The company's own setting wins unless it is 2; then the state's column decides. -1 means that
// the state has no setting, and SetDiferencialAliquotaProduto computes nothing for it.
int TImportacaoMovProPadrao::GetDifAliqEstado(const std::string& prUF, int /*prCodEnqFed*/, int prRef, int prCodEmp) {
  const int wTipo = GetDifAliqEmpresa(prCodEmp, prRef);
  if (wTipo != 2) return wTipo;
  TTextoSQL w("SELECT BDDIFALIQPOR FROM TUF WHERE BDSIGLAUF = ");
  w.Literal(prUF);
  const auto r = FDAOMovProd->Conexao().ConsultaSQL(w.Texto());
  return r.empty() || r[0][0].IsNull() ? -1 : static_cast<int>(r[0][0].AsInt64Def());
}

// Builds a calculation base from parts switched on per company. A column named BDSOMA plus the
// part adds it, and BDSUB plus the part subtracts it. With BDSOMANFPROD, BDSOMAIPI and
// BDSUBDESCONTO on, an item of 100, an IPI of 10 and a discount of 5 give 105. A company without a
// row gives 0.
Currency TImportacaoMovProPadrao::GetValorConfig(TDAOFactory* prDAO) {
  auto it = FConfigDifAliq.find(FCodEmpLay);
  if (it == FConfigDifAliq.end()) {
    std::vector<std::pair<std::string, bool>> wFlags;
    TTextoSQL w("select * from OKA_INT_TDIFALIQ where BDCODEMP = ");
    w << FCodEmpLay;
    std::unique_ptr<TSQLMGR> Q(TSQLMGR::CreateMgr(nullptr));
    Q->CommandText(w.Texto());
    // The row's flags are read once per company. A company without a row keeps an empty list, and
    // SetDiferencialAliquotaPR tests that list to tell "not configured" from a configured base of
    // 0.
    if (!Q->IsEmpty())
      for (const std::string& n : Q->FieldNames()) wFlags.emplace_back(UpperCase(n), Ligado(Q.get(), n.c_str()));
    it = FConfigDifAliq.emplace(FCodEmpLay, std::move(wFlags)).first;
  }
  if (it->second.empty()) return Currency();
  auto wLigado = [&](const std::string& c) {
    for (const auto& [n, v] : it->second)
      if (n == c) return v;
    return false;
  };
  auto wCol = [&](const char* c) {
    TField* f = prDAO->FindField(c);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
  };
  const std::pair<const char*, const char*> cPartes[] = {
      {"NFPROD", "BDVLRITEM"},         {"IPI", "BDVLRIPI"},        {"ICMS", "BDVLRICMS"},
      {"DESPACE", "BDVLRDESPACESSORIA"}, {"ST", "BDVLRST"},        {"VLRSEGURO", "BDVLRSEGURO"},
      {"DESCONTO", "BDVLRDESC"},       {"ABATIMENTO", "BDVLRABATNT"}, {"FRETE", "BDVLRFRETE"}};
  Currency w;
  for (const auto& [f, c] : cPartes)
    if (wLigado(std::string("BDSOMA") + f)) w = w + wCol(c);
  for (const auto& [f, c] : cPartes)
    if (wLigado(std::string("BDSUB") + f)) w = w - wCol(c);
  return Arredonda4(w);
}

void TImportacaoMovProPadrao::SetDiferencialAliquotaProduto(int prRefDocumento) {
  TDAOFactory* E = GetEmpresa();
  if (!E) return;
  // The reference of the first document is kept and used for later ones, so the method chosen for
  // a company does not vary within the import while FRefImp stays set.
  if (FRefImp == -1) FRefImp = prRefDocumento;
  // The method of this company, decided at its first line.
  auto it = FMetodoDifAliqEmp.find(FCodEmpLay);
  if (it == FMetodoDifAliqEmp.end())
    it = FMetodoDifAliqEmp
             .emplace(FCodEmpLay, GetDifAliqEstado(TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao),
                                                   TDAOFactory::CampoInteiro(E, "BDCODENQFED"_dao), FRefImp, FCodEmpLay))
             .first;
  // Method 0 goes to the PR calculation, 1 continues here, and any other value produces no
  // differential.
  FMetodoDifAliq = it->second;
  if (FMetodoDifAliq == 0) {
    SetDiferencialAliquotaPR();
    return;
  }
  if (FMetodoDifAliq != 1) return;
  TImportacaoDifAliqPadrao& D = *FDifAliq;
  auto* I = dynamic_cast<TLancamentoItemEntSaiMGR*>(FDAOMovProd->GetParent());
  // The calculator is one object reused for every line, so the previous line's values are cleared
  // before the new ones are set.
  D.InicializaVariaveis();
  // The rows are fetched while the calculator has none. They pass through SoImportados so that an
  // unopened manager starts empty.
  if (!D.DAODifAliq && I)
    D.DAODifAliq = SoImportados(dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(I->GetDiferencialAliquota()));
  D.CODEMP_Lay = FCodEmpLay;
  D.CHAVE_Lay = FChaveLay;
  D.ORDEM_Lay = FOrdemLay;
  int wNat = FCodNatLay;
  // The operation nature already on the item takes precedence over the one read for the line,
  // provided it is positive.
  if (FImportacaoItemPadrao && FImportacaoItemPadrao->GetDAOItem() &&
      TDAOFactory::CampoInteiro(FImportacaoItemPadrao->GetDAOItem(), "BDCODNAT"_dao) > 0)
    wNat = TDAOFactory::CampoInteiro(FImportacaoItemPadrao->GetDAOItem(), "BDCODNAT"_dao);
  D.CODNAT_Lay = std::to_string(wNat);
  D.BCDIFENTALIQ_Lay = FBCICMSLay.ToDouble();
  const bool wSintegra = Owner() && Owner()->ClassName() == "TImportacaoSintegraMgr";
  // The item's accounting value is the base, except in a Sintegra import or without an item
  // writer, where the value read from the line is used.
  D.VLRITEMDIFENTALIQ_Lay = wSintegra || !FImportacaoItemPadrao ? FVlrItemLay.ToDouble()
                                                                 : FImportacaoItemPadrao->GetVlrContabLay().ToDouble();
  D.ALIQORIDIFENTALIQ_Lay = FAliqICMSLay.ToDouble();
  D.CSTICMS_Lay = FCSTICMSLay;
  D.TipoDifAliq = TDAOFactory::CampoInteiro(E, "BDDIFALIQBASEEM"_dao);
  D.IsDifAliqQuatroPorc = FAliquota4;
  if (auto* H = Cabecalho(); H && !H->IsEmpty()) {
    TDAOFactory* T = H->GetDAOTerceiros();
    // The participant's state is looked for in two places: its registry row first, then the state
    // abbreviation on the header, translated into a code through TUF. It is reset to 0 beforehand,
    // so a failed search does not keep the state of another participant.
    D.CODUFTer = 0;
    if (T && T->FindField("BDCODUFLAYOUT"_dao) &&
        T->SearchKey("BDCODTER", {Variant(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao))}))
      D.CODUFTer = TDAOFactory::CampoInteiro(T, "BDCODUFLAYOUT"_dao);
    if (D.CODUFTer <= 0 && H->FindField("BDSIGLAUFTER"_dao) && !Trim(TDAOFactory::CampoTexto(H, "BDSIGLAUFTER"_dao)).empty()) {
      if (!FDAOUF) FDAOUF = TUfMGR::CreateMgr(this, false);
      FDAOUF->CommandText("select * from TUF");
      D.CODUFTer = FDAOUF->SearchKey("BDSIGLAUF", {Variant(Trim(TDAOFactory::CampoTexto(H, "BDSIGLAUFTER"_dao)))})
                       ? TDAOFactory::CampoInteiro(FDAOUF, "BDCODUF"_dao)
                       : 0;
    }
    if (EmModelos(TDAOFactory::CampoInteiro(H, "BDMODELO"_dao), {1, 4, 55, 65, 100}))
      D.SiglaUF = TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao);
  }
  D.CodConfSped = TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao);
  D.UFTER_LAY = FUFTerLay;
  // The company flag is worded as a refusal, hence the negation: with it on, no C197 is requested.
  D.SetRegistro(!Ligado(E, "BDDIFALIQ_NAOGERA_C197"));
}

void TImportacaoMovProPadrao::SetDiferencialAliquotaPR() {
  TDAOFactory* E = GetEmpresa();
  int wNat = FCodNatLay;
  if (FImportacaoItemPadrao && FImportacaoItemPadrao->GetDAOItem() &&
      TDAOFactory::CampoInteiro(FImportacaoItemPadrao->GetDAOItem(), "BDCODNAT"_dao) > 0)
    wNat = TDAOFactory::CampoInteiro(FImportacaoItemPadrao->GetDAOItem(), "BDCODNAT"_dao);
  TDAOFactory* N = Natureza(wNat);
  // Without a company row, or with a nature that is unknown or not marked for the differential,
  // the line is left untouched and no row is written.
  if (!E || !N || !Ligado(N, "BDLANDIFALIQNAT")) return;
  TImportacaoDifAliqPR& D = *FDifAliqPR;
  D.InicializaVariaveis();
  auto* I = dynamic_cast<TLancamentoItemEntSaiMGR*>(FDAOMovProd->GetParent());
  if (!D.DAODifAliqPR && I)
    D.DAODifAliqPR = SoImportados(dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(I->GetDiferencialAliquotaPR()));
  D.CodEmpLay = FCodEmpLay;
  D.ChaveLay = FChaveLay;
  D.OrdemLay = FOrdemLay;
  // The rate of origin comes from the supplier's state when the company's regime is other than 3,
  // the import of Simples Nacional ICMS values is off and the state is known. Otherwise it is the
  // line's own rate, and the original rate column fills in when that is zero.
  if (TDAOFactory::CampoInteiro(E, "BDCODENQFED"_dao) != 3 && !Ligado(E, "BDIMPORTARVALORESICMSSN") &&
      !Trim(FUFTerLay).empty())
    D.PercIntraLay = D.GetAliqOrigem(FUFTerLay);
  else {
    D.PercIntraLay = VlrZ(FAliqICMSLay).ToDouble();
    if (D.PercIntraLay == 0 && FDAOMovProd->FindField("BDALIQICMSORIGINAL"_dao)) D.PercIntraLay = Linha("BDALIQICMSORIGINAL"_dao).ToDouble();
  }
  D.IsDifAliqQuatroPorc = FAliquota4;
  Currency wBase = TDAOFactory::CampoInteiro(E, "BDDIFALIQBASEEM"_dao) == 1 ? VlrZ(FBCICMSLay) : VlrZ(FVlrItemLay);
  // This call must come before the test on FConfigDifAliq, because it is what loads that company's
  // entry. When a configuration exists its result replaces the base even if it is zero.
  const Currency wConfig = GetValorConfig(FDAOMovProd);
  if (!FConfigDifAliq[FCodEmpLay].empty()) wBase = wConfig;
  D.CODNAT_Lay = std::to_string(wNat);
  TDAOFactory* H = Cabecalho();
  if (auto* HE = dynamic_cast<TLancamentoPadraoMGR*>(H); HE && !HE->IsEmpty()) {
    TDAOFactory* T = HE->GetDAOTerceiros();
    if (T && T->SearchKey("BDCODTER", {Variant(TDAOFactory::CampoInteiro(H, "BDCODTER"_dao))}) && T->FindField("BDUFLAYOUT"_dao))
      D.UFTerLay = TDAOFactory::CampoTexto(T, "BDUFLAYOUT"_dao);
  }
  Currency wICMSOrigem = VlrZ(FValor_SetVlrICMSLay);
  // The original ICMS is saved in the line at this point because wICMSOrigem may be set to zero
  // further down.
  FDAOMovProd->Edit();
  PoeLinha("BDVLRORIGINALICMS"_dao, wICMSOrigem);
  FDAOMovProd->Post();
  // "#" is treated like an empty state, and the abbreviation on the header is used instead.
  if ((D.UFTerLay.empty() || D.UFTerLay == "#") && H && H->FindField("BDSIGLAUFTER"_dao))
    D.UFTerLay = TDAOFactory::CampoTexto(H, "BDSIGLAUFTER"_dao);
  if (H && !H->IsEmpty() && EmModelos(TDAOFactory::CampoInteiro(H, "BDMODELO"_dao), {1, 4, 55, 65, 100}))
    D.SiglaUF = TDAOFactory::CampoTexto(E, "BDSIGLAUF"_dao);
  // A Simples Nacional supplier brings no ICMS of origin: without a configured base the item value.
  const bool wFornecedorSN = !(wBase > Currency() && wICMSOrigem > Currency());
  // Suppose there is no configuration, the base is 200 and the ICMS is 0: the base becomes the
  // item value and the ICMS of origin 0. If the configuration gives 180, this step is skipped and
  // 180 stays as the base, although the supplier still counts as Simples Nacional in the call to
  // SetRegistro.
  if (wFornecedorSN && wConfig == Currency()) {
    wBase = VlrZ(FVlrItemLay);
    wICMSOrigem = Currency();
  }
  D.BaseCalculoLay = wBase.ToDouble();
  D.ICMSOrigemLay = wICMSOrigem.ToDouble();
  D.CodConfSped = TDAOFactory::CampoInteiro(E, "BDCODCONFICMSSPED"_dao);
  D.AliqSN = FAliqSN.ToDouble();
  D.RefImp = FRefImp;
  D.SetRegistro(wFornecedorSN, !Ligado(E, "BDDIFALIQ_NAOGERA_C197"));
}

}  // namespace escrita

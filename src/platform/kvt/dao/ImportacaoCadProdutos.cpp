#include "platform/kvt/dao/ImportacaoCadProdutos.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoCadProdutos_ {
// Blanks (bytes up to the space) cut off as Trim does, without a copy.
std::string_view TrimVista(std::string_view v) {
  while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') v.remove_prefix(1);
  while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') v.remove_suffix(1);
  return v;
}

bool TextoDado(std::string_view v) {
  const std::string_view t = TrimVista(v);
  return !t.empty() && t != "#";
}
bool MoedaDada(Currency v) { return v > Currency(-1); }

// A code of at least two digits ("05", "49", "123") written in the buffer given.
std::string_view CodigoDoisDigitos(int prCodigo, char (&prBuffer)[16]) {
  char* p = prBuffer;
  if (prCodigo < 10) *p++ = '0';
  p = std::to_chars(p, prBuffer + sizeof prBuffer, prCodigo).ptr;
  return {prBuffer, static_cast<size_t>(p - prBuffer)};
}

// The current row's text of a column, trimmed, read in place when the cell holds text (a walk of the
// registry reads it on every row); any other value as the field gives it.
std::string_view TextoDaCelula(TDAOFactory* prDAO, TField* prCampo, std::string& prOutro) {
  if (!prCampo) return {};
  const Variant* v = prDAO->ValorCampoAtual(prCampo->Index());
  if (!v || v->IsNull()) return {};
  if (const std::string* t = v->TextPtr()) return TrimVista(*t);
  prOutro = prCampo->AsString();
  return TrimVista(prOutro);
}

// Whether the current row's cell already holds this value, of its kind: a cell keeps the kind its
// column keeps, so setting the value would leave the cell as it is.
bool JaGuarda(TDAOFactory* prDAO, TField* prCampo, const Variant& prValor) {
  const Variant* v = prDAO->ValorCampoAtual(prCampo->Index());
  return v && v->VarType() == prValor.VarType() && *v == prValor;
}
bool JaGuardaTexto(TDAOFactory* prDAO, TField* prCampo, std::string_view prTexto) {
  const Variant* v = prDAO->ValorCampoAtual(prCampo->Index());
  const std::string* t = v ? v->TextPtr() : nullptr;
  return t && *t == prTexto;
}

// A copy of the values the references name.
template <class... T>
std::tuple<std::remove_cvref_t<T>...> CopiaValores(const std::tuple<T...>& prRefs) {
  return prRefs;
}
// The line of a new product's text cut to its column: which product (its code in the file), which
// text and both sizes. The short name taken from the description is no text of the file's.
std::string AvisoCorteProduto(const std::string& prCodigo, std::string_view prColuna, std::string_view prTexto,
                              int prTamanho) {
  static const std::pair<std::string_view, const char*> cTextos[] = {
      {"BDCODSAIDA", "código"},        {"BDDESCPROD", "descrição"}, {"BDAPEPROD", "apelido"},
      {"BDCODMUNATVM", "código do serviço no município"}, {"BDCODIGOEAN", "código de barras"},
      {"BDCODEX", "código EX da TIPI"}};
  const char* wTexto = nullptr;
  for (const auto& [c, n] : cTextos)
    if (SameText(std::string(c), std::string(prColuna))) wTexto = n;
  if (!wTexto) return std::string();
  return std::string("Texto maior que o campo: ") + wTexto + " do produto \"" + CortaTextoUtf8(Trim(prCodigo), 60) +
         "\" com " + std::to_string(CaracteresUtf8(prTexto)) + " caracteres, gravado com os " + std::to_string(prTamanho) +
         " primeiros.";
}

}  // namespace ImportacaoCadProdutos_

using namespace ImportacaoCadProdutos_;

struct TImportacaoCadProdutos::TEscritaConhecida {
  decltype(CopiaValores(std::declval<const TImportacaoCadProdutos&>().ValoresDados())) Dados;
  int Unidade = 0, Sessao = 0;
  // Each column SetRegistro compared with its value, and that value.
  std::vector<std::pair<const TColunaDAO*, Variant>> Celulas;
};

TImportacaoCadProdutos::TImportacaoCadProdutos(TComponent* prOwner)
    : TComponent(prOwner), FConhecidas(std::make_unique<std::map<std::pair<int, int>, TEscritaConhecida>>()) {}

TImportacaoCadProdutos::~TImportacaoCadProdutos() = default;

void TImportacaoCadProdutos::InicializaVariaveis() {
  FCodEmpLay = FRefProdLay = FCodProdCadLay = FSituacaoLay = FCodSerLay = FNCMProdLay = FCodTipoLay = -1;
  FOrigemProduto = FTipoLancamentoProduto = FCodTerLay = FAltCodTerLay = -1;
  FCODEXPCSTIPIEntLay = FCODEXPCSTIPISaiLay = FCodTabIncidLay = FOrdemMarcaLay = FGrupoLay = FCFOPLay = -1;
  FCodNatBCRecLay = -1;
  FICMSSimplesNacionalLay = false;
  for (std::string* s : {&FCodProdLay, &FCODMUNATVMLay, &FDescProdLay, &FApelidoLay, &FApeUnimedLay, &FCodigoEANLay,
                         &FCodExLay, &FCNPJTerLay, &FIETerLay, &FNUMDOCLay, &FCSTICMSLay, &FCSTPISEntLay,
                         &FCSTCOFEntLay, &FCSTPISSaiLay, &FCSTCOFSaiLay, &FInativoLay, &FCESTLay, &FCodCSTLay,
                         &FTipoItemLay, &FCodGenLay})
    *s = "#";
  for (Currency* c : {&FAliqICMSLay, &FAliqICMSSTLay, &FAliqIPILay, &FAliqPISEntLay, &FAliqCOFEntLay, &FAliqPISLay,
                      &FAliqCOFLay, &FALIQFCPLay, &FCapVolLay})
    *c = Currency(-1);
  FCodProdResolvido = 0;
}

void TImportacaoCadProdutos::ConfereIndiceSaidas() {
  TDAOFactory* P = FDAOProduto;
  // Rows another writer appended, removed or read again, a registry of another, one following a
  // parent's row or left in an edit: the index is made again by the next walk.
  FSaidasValem = FSaidasValem && P == FSaidasDe && P->Active() && !P->GetParent() &&
                 P->GetState() == sdBrowserDAO && P->RecordCount() == FSaidasLinhas;
  if (!FSaidasValem) FSaidas.clear();
}

int TImportacaoCadProdutos::CodigoSaida(bool prProdutoUmAUm, bool& prNaLinha) {
  TDAOFactory* P = FDAOProduto;
  const std::string wCodigo = Trim(FCodProdLay);
  TField* wEmp = P->FindField("BDCODEMP"_dao);
  TField* wSaida = P->FindField("BDCODSAIDA"_dao);
  std::string wOutro;
  std::pair<int, std::string> wChave{FCodEmpLay, wCodigo};
  if (FSaidasValem) {
    const auto it = FSaidas.find(wChave);
    if (it == FSaidas.end()) {
      // No row of the registry holds the code: the database is asked below.
    } else if (it->second != cVariasSaidas) {
      // The product's row, found by its key (as SetRegistro finds it next), still holds the code.
      if (P->SearchKey("BDCODEMP;BDCODPROD", {Variant(FCodEmpLay), Variant(std::to_string(it->second))}) &&
          TextoDaCelula(P, wSaida, wOutro) == wCodigo) {
        prNaLinha = true;
        return it->second;
      }
      FSaidasValem = false;
      FSaidas.clear();
    }
  }
  int wCod = 0;
  if (FSaidasValem && FSaidas.count(wChave) == 0) {
    // (the index holds every row: none of them has the code)
  } else {
    // The first product of the company and code in the registry's order; without an index, one is
    // made of every row on the way.
    const bool wMonta = !FSaidasValem && P->Active() && !P->GetParent() && P->GetState() == sdBrowserDAO;
    for (P->First(); !P->Eof(); P->Next()) {
      const int wEmpresa = wEmp ? wEmp->AsInteger() : 0;
      const std::string_view wTexto = TextoDaCelula(P, wSaida, wOutro);
      if (!wMonta) {
        if (wEmpresa == FCodEmpLay && wTexto == wCodigo) return TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao);
        continue;
      }
      const int wProduto = TDAOFactory::CampoInteiro(P, "BDCODPROD"_dao);
      if (wCod == 0 && wEmpresa == FCodEmpLay && wTexto == wCodigo) wCod = wProduto;
      const auto [it, wNova] = FSaidas.try_emplace({wEmpresa, std::string(wTexto)}, wProduto);
      if (!wNova && it->second != wProduto) it->second = cVariasSaidas;
    }
    if (wMonta) {
      FSaidasDe = P;
      FSaidasLinhas = P->RecordCount();
      FSaidasValem = true;
    }
    if (wCod > 0) return wCod;
  }
  if (!prProdutoUmAUm) return 0;
  if (FCodigosUmaVez) {
    if (FSaidasGravadasDe != FCodEmpLay) {
      FSaidasGravadas.clear();
      FSaidasGravadasDe = FCodEmpLay;
      TTextoSQL s("SELECT P.BDCODSAIDA, P.BDCODPROD FROM TCADPRO_VINC P WHERE P.BDCODEMP = ");
      s << FCodEmpLay << " AND P.BDCODSAIDA IS NOT NULL";
      // (the statement's equality ignores trailing blanks: the key is kept without them)
      P->Conexao().PercorreSQL(s.Texto(), [this](const std::vector<Variant>& l) {
        FSaidasGravadas.try_emplace(TrimRight(l[0].AsString()), static_cast<int>(l[1].AsInt64Def()));
      });
    }
    const auto it = FSaidasGravadas.find(wCodigo);
    return it == FSaidasGravadas.end() ? 0 : it->second;
  }
  // The file's code reaches the statement only as a quoted literal.
  TTextoSQL s("SELECT FIRST 1 P.BDCODPROD FROM TCADPRO_VINC P WHERE P.BDCODEMP = ");
  s << FCodEmpLay << " AND P.BDCODSAIDA = ";
  s.Literal(wCodigo);
  const Variant v = P->Conexao().ValorSQL(s.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

// After the product's row was written: the code it held before (prTinha: it was among the rows
// indexed) gives way to the code it holds now.
void TImportacaoCadProdutos::AnotaSaida(const std::string& prAntes, bool prTinha, const std::string& prAgora,
                                        int prProduto) {
  if (!FSaidasValem) return;
  if (prTinha && prAntes != prAgora)
    if (auto it = FSaidas.find({FCodEmpLay, prAntes}); it != FSaidas.end() && it->second == prProduto) FSaidas.erase(it);
  const auto [it, wNova] = FSaidas.try_emplace({FCodEmpLay, prAgora}, prProduto);
  if (!wNova && it->second != prProduto) it->second = cVariasSaidas;
  FSaidasLinhas = FDAOProduto->RecordCount();
}

int TImportacaoCadProdutos::NovoCodigo(bool /*prProdutoUmAUm*/) {
  // Final when staged, from the registry's sequence: another run staging a product meanwhile, of
  // this company or another, holds a code of its own.
  if (!FCodigosUmaVez) return CodigoNovoProduto(*FDAOProduto);
  if (!FCodigosNovos) FCodigosNovos = std::make_unique<TCodigosNovosProduto>();
  return FCodigosNovos->Novo(*FDAOProduto);
}

int TImportacaoCadProdutos::CodigoTabela(const char* prTabela, const char* prCodigo, const char* prOficial,
                                          std::string_view prCST, const TColunaDAO& prColunaLink) {
  if (!TextoDado(prCST)) return -1;
  // The link's own code stands while it means the same official code (tables may hold several
  // codes of one official code).
  TField* wLink = FDAOProduto->FindField(prColunaLink);
  const int wAtual = wLink ? wLink->AsInteger() : 0;
  // Asked by what the statement depends on: the statement is written only the first time (the
  // key's text is made only then).
  const TBuscaCodigoTabela wBusca{prTabela, prCodigo, prOficial, TrimVista(prCST), wAtual};
  if (auto it = FCodigosTabela.find(wBusca); it != FCodigosTabela.end()) return it->second;
  TChaveCodigoTabela wChave{prTabela, prCodigo, prOficial, std::string(wBusca.Oficial), wAtual};
  TTextoSQL s("SELECT FIRST 1 T.");
  s.Identificador(prCodigo);
  s << " FROM ";
  s.Identificador(prTabela);
  s << " T WHERE T.";
  s.Identificador(prOficial);
  s << " = ";
  s.Literal(wChave.Oficial);
  s << " ORDER BY CASE WHEN T.";
  s.Identificador(prCodigo);
  s << " = " << wAtual << " THEN 0 ELSE 1 END, T.";
  s.Identificador(prCodigo);
  const Variant v = FDAOProduto->Conexao().ValorSQL(s.Texto());
  const int r = v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def());
  FCodigosTabela.emplace(std::move(wChave), r);
  return r;
}

int ChaveGeneroItem(TConexaoBanco& prConexao, const std::string& prGenero) {
  const std::string wGenero = Trim(prGenero);
  TTextoSQL g("SELECT FIRST 1 BDCODGEN FROM TGENEROPRO WHERE TRIM(BDGENERO) = ");
  g.Literal(wGenero);
  g << " ORDER BY BDCODGEN";
  if (const auto r = prConexao.ConsultaSQL(g.Texto()); !r.empty()) return static_cast<int>(r[0][0].AsInt64());
  // A new genre takes its key from the genres' sequence, above every stored key: another run
  // registering a genre meanwhile holds a key of its own.
  const int wChave =
      static_cast<int>(ReservaBlocoChaves(prConexao, "GEN_CHAVE_GENEROPRO", {"TGENEROPRO", "BDCODGEN", ""}, 0, 1));
  TTextoSQL i("INSERT INTO TGENEROPRO (BDCODGEN, BDGENERO) VALUES (");
  i << wChave << ", ";
  i.Literal(wGenero);
  i << ")";
  try {
    prConexao.ExecSQL(i.Texto());
  } catch (const EDatabaseError&) {
    // The genre's text is unique: another run that registered the same genre meanwhile made this
    // insert wait for its end and then refuse it; its row, now committed, is the genre's.
    if (const auto r = prConexao.ConsultaSQL(g.Texto()); !r.empty()) return static_cast<int>(r[0][0].AsInt64());
    throw;
  }
  return wChave;
}

int TImportacaoCadProdutos::UnidadeDaSigla() {
  TDAOFactory* U = FDAOUnidadeMedida;
  // (six characters, as the NF-e layout allows a unit and the registry keeps it)
  const std::string wSigla = CortaTextoUtf8(Trim(FApeUnimedLay), 6);
  if (!U || !TextoDado(wSigla)) return -1;
  // (ASCII letters folded, as the registry's abbreviations are compared)
  TField* wApelido = U->FindField("BDAPEUNIMED"_dao);
  std::string wOutro;
  for (U->First(); !U->Eof(); U->Next()) {
    if (SameText(TextoDaCelula(U, wApelido, wOutro), wSigla)) return TDAOFactory::CampoInteiro(U, "BDCODUNIMED"_dao);
  }
  TTextoSQL s("SELECT FIRST 1 U.BDCODUNIMED FROM TUNIDADEMEDIDA U WHERE UPPER(U.BDAPEUNIMED) = ");
  s.Literal(UpperCase(wSigla));
  const Variant v = U->Conexao().ValorSQL(s.Texto());
  if (!v.IsNull()) return static_cast<int>(v.AsInt64Def());
  const int wCodigo = CodigoNovoUnidadeMedida(*U);
  U->Append();
  U->FieldByName("BDCODUNIMED").SetAsInteger(wCodigo);
  U->FieldByName("BDAPEUNIMED").SetAsString(wSigla);
  if (TField* f = U->FindField("BDDESCUNIMED")) f->SetAsString(wSigla);
  if (U->GetSessaoImp() > 0)
    if (TField* f = U->FindField("BDSESSAO")) f->SetAsInteger(U->GetSessaoImp());
  U->Post();
  return wCodigo;
}

int TImportacaoCadProdutos::TipoServicoDoItem() {
  const std::string wTipo = Trim(FTipoItemLay);
  if (!TextoDado(wTipo) || wTipo.size() != 2 || wTipo.find_first_not_of("0123456789") != std::string::npos) return -1;
  if (auto it = FTiposServico.find(wTipo); it != FTiposServico.end()) return it->second;
  // The registry's type that exports as this code; without one, the type of the module's numbering
  // (code + 1, "99" the 12th), which the 0210/0221 selections and the 0200 checks read.
  TTextoSQL s("SELECT FIRST 1 T.BDTIPOSER FROM TTIPO_SERVICO T WHERE TRIM(T.BDTIPOITEMEXP) = ");
  s.Literal(wTipo) << " ORDER BY T.BDTIPOSER";
  const Variant v = FDAOProduto->Conexao().ValorSQL(s.Texto());
  const int n = std::stoi(wTipo);
  const int r = !v.IsNull() ? static_cast<int>(v.AsInt64Def()) : n <= 10 ? n + 1 : n == 99 ? 12 : -1;
  FTiposServico.emplace(wTipo, r);
  return r;
}

int TImportacaoCadProdutos::SetRegistro(bool prProdutoUmAUm) {
  TDAOFactory* P = FDAOProduto;
  FCodProdResolvido = 0;
  if (!P || FCodEmpLay <= 0) return 0;
  ConfereIndiceSaidas();
  int wCod = FCodProdCadLay > 0 ? FCodProdCadLay : 0;
  bool wNaLinha = false;
  if (wCod <= 0 && TextoDado(FCodProdLay)) wCod = CodigoSaida(prProdutoUmAUm, wNaLinha);
  // (a code drawn now is above every stored one: the database holds no row of it)
  const bool wNovo = wCod <= 0;
  if (wNovo) wCod = NovoCodigo(prProdutoUmAUm);
  const int wUnidade = UnidadeDaSigla();
  const std::string wChave = std::to_string(wCod);
  // (the unit registry is another: the product's row found for its code stands)
  bool wExiste = (wNaLinha && FDAOUnidadeMedida != P) || P->SearchKey("BDCODEMP;BDCODPROD", {Variant(FCodEmpLay), Variant(wChave)});
  const bool wTinha = wExiste;
  std::string wOutro;
  TField* wSaida = P->FindField("BDCODSAIDA"_dao);
  const std::string wAntes = wExiste ? std::string(TextoDaCelula(P, wSaida, wOutro)) : std::string();
  if (!wExiste && prProdutoUmAUm && !wNovo) {
    // The registry holds only the products looked up: the database's link joins the rows held
    // (the rows looked up before stay, with their edits, until the review writes them).
    TTextoSQL s("SELECT * FROM TCADPRO_VINC P WHERE P.BDCODEMP = ");
    s << FCodEmpLay << " AND P.BDCODPROD = ";
    s.Literal(wChave);
    P->AcrescentaConsulta(s.Texto());
    wExiste = P->SearchKey("BDCODEMP;BDCODPROD", {Variant(FCodEmpLay), Variant(wChave)});
  }
  // A known product given as the last time, whose row holds every value that time left it: the
  // columns would all be left as they are (the row is not put in edit either).
  if (FConhecidasDe != P) {
    FConhecidas->clear();
    FConhecidasDe = P;
  }
  const std::pair<int, int> wChaveConhecida{FCodEmpLay, wCod};
  // (a registry following a parent's row may hold its posted rows back for the parent: it writes
  // every line as before)
  if (wExiste && P->GetState() == sdBrowserDAO && !P->GetParent())
    if (auto it = FConhecidas->find(wChaveConhecida); it != FConhecidas->end()) {
      const TEscritaConhecida& k = it->second;
      bool wIgual = k.Unidade == wUnidade && k.Sessao == P->GetSessaoImp() && k.Dados == ValoresDados();
      // (a staged row without a session takes one when posted)
      if (wIgual && P->GetHugeFileForTpIntegracao())
        if (TField* f = P->FindField("BDSESSAO"_dao); f && f->IsNull()) wIgual = false;
      for (size_t i = 0; wIgual && i < k.Celulas.size(); ++i) {
        TField* f = P->FindField(*k.Celulas[i].first);
        wIgual = f && JaGuarda(P, f, k.Celulas[i].second);
      }
      if (wIgual) {
        AnotaSaida(wAntes, wTinha, wAntes, wCod);
        FCodProdResolvido = wCod;
        return wCod;
      }
    }
  // The columns compared on a known product's row, with their values, kept for its next line.
  std::vector<std::pair<const TColunaDAO*, Variant>> wCelulas;
  auto wAnota = [&](const TColunaDAO& c, Variant v) {
    if (wExiste) wCelulas.emplace_back(&c, std::move(v));
  };
  if (wExiste) {
    P->Edit();
  } else {
    P->Append();
    P->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
    P->FieldByName("BDCODPROD").SetAsString(wChave);
  }
  // The columns by handle: found once per definition of the registry's columns, not by name at
  // every line. A known product's column already holding the value is left as it is (the value it
  // would take is the one it has).
  auto wInteiro = [&](const TColunaDAO& c, int v) {
    if (v < 0) return;
    TField* f = P->FindField(c);
    if (!f) return;
    if (!(wExiste && JaGuarda(P, f, Variant(v)))) f->SetAsInteger(v);
    wAnota(c, Variant(v));
  };
  auto wMoeda = [&](const TColunaDAO& c, Currency v) {
    if (!MoedaDada(v)) return;
    TField* f = P->FindField(c);
    if (!f) return;
    if (!(wExiste && JaGuarda(P, f, Variant(v)))) f->SetAsCurrency(v);
    wAnota(c, Variant(v));
  };
  // A text longer than its column is cut to the column's characters, and told when the product is
  // registered (a known product's later lines and runs are not told again).
  // (the cell is compared with the text in place: a copy is made only to be written)
  auto wTexto = [&](const TColunaDAO& c, const std::string& v, bool prDoArquivo = true) {
    if (!TextoDado(v)) return;
    TField* f = P->FindField(c);
    if (!f) return;
    const std::string_view t = f->Size() > 0 ? CorteUtf8(TrimVista(v), f->Size()) : TrimVista(v);
    if (!wExiste && prDoArquivo && FAvisaCorte && t.size() < TrimVista(v).size())
      if (const std::string a = AvisoCorteProduto(FCodProdLay, f->FieldName(), TrimVista(v), f->Size()); !a.empty())
        FAvisaCorte(a);
    if (!(wExiste && JaGuardaTexto(P, f, t))) f->SetAsString(std::string(t));
    wAnota(c, Variant(std::string(t)));
  };
  wTexto("BDCODSAIDA"_dao, FCodProdLay);
  wTexto("BDDESCPROD"_dao, FDescProdLay);
  static const std::string cSemApelido("#");
  wTexto("BDAPEPROD"_dao, TextoDado(FApelidoLay) ? FApelidoLay : wExiste ? cSemApelido : FDescProdLay,
         TextoDado(FApelidoLay) && FApelidoLay != FDescProdLay);
  wInteiro("BDREFPROD"_dao, FRefProdLay);
  wInteiro("BDCODSER"_dao, FCodSerLay);
  wTexto("BDCODMUNATVM"_dao, FCODMUNATVMLay);
  wInteiro("BDCODCSTICMS"_dao, CodigoTabela("OKA_BASE_TTABCSTICMS", "BDCODCSTICMS", "BDCSTICMS", FCSTICMSLay, "BDCODCSTICMS"_dao));
  wInteiro("BDCODCSTPISENT"_dao, CodigoTabela("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", FCSTPISEntLay, "BDCODCSTPISENT"_dao));
  wInteiro("BDCODCSTCOFENT"_dao, CodigoTabela("OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", FCSTCOFEntLay, "BDCODCSTCOFENT"_dao));
  wInteiro("BDCODCSTPISSAI"_dao, CodigoTabela("OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", FCSTPISSaiLay, "BDCODCSTPISSAI"_dao));
  wInteiro("BDCODCSTCOFSAI"_dao, CodigoTabela("OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", FCSTCOFSaiLay, "BDCODCSTCOFSAI"_dao));
  char wIPI[16];
  if (FCODEXPCSTIPIEntLay >= 0)
    wInteiro("BDCODCSTIPIENT"_dao, CodigoTabela("OKA_BASE_TTABCSTIPI", "BDCODCSTIPI", "BDCSTIPI",
                                                CodigoDoisDigitos(FCODEXPCSTIPIEntLay, wIPI), "BDCODCSTIPIENT"_dao));
  if (FCODEXPCSTIPISaiLay >= 0)
    wInteiro("BDCODCSTIPISAI"_dao, CodigoTabela("OKA_BASE_TTABCSTIPI", "BDCODCSTIPI", "BDCSTIPI",
                                                CodigoDoisDigitos(FCODEXPCSTIPISaiLay, wIPI), "BDCODCSTIPISAI"_dao));
  wMoeda("BDALIQICMS"_dao, FAliqICMSLay);
  wMoeda("BDALIQICMSST"_dao, FAliqICMSSTLay);
  wMoeda("BDALIQIPI"_dao, FAliqIPILay);
  wMoeda("BDALIQPISENT"_dao, FAliqPISEntLay);
  wMoeda("BDALIQCOFENT"_dao, FAliqCOFEntLay);
  wMoeda("BDALIQPIS"_dao, FAliqPISLay);
  wMoeda("BDALIQCOF"_dao, FAliqCOFLay);
  wMoeda("BDALIQFCP"_dao, FALIQFCPLay);
  if (FCodTabIncidLay > 0) wInteiro("BDCODTABINCID"_dao, FCodTabIncidLay);
  if (FOrdemMarcaLay > 0) wInteiro("BDORDEMMARCA"_dao, FOrdemMarcaLay);
  if (FGrupoLay > 0) wInteiro("BDGRUPO"_dao, FGrupoLay);
  if (FCapVolLay > Currency()) wMoeda("BDCAPVOL"_dao, FCapVolLay);
  if (FNCMProdLay > 0)
    if (TField* f = P->FindField("BDNCMPROD"_dao)) {
      // The NCM as its 8 characters: the leading zero of chapters 01 to 09 kept ("09021000").
      std::string t = std::to_string(FNCMProdLay);
      if (t.size() < 8) t.insert(0, 8 - t.size(), '0');
      if (!(wExiste && JaGuardaTexto(P, f, t))) f->SetAsString(t);
      wAnota("BDNCMPROD"_dao, Variant(t));
    }
  if (wUnidade > 0) wInteiro("BDCODUNIMED"_dao, wUnidade);
  wTexto("BDINATIVO"_dao, FInativoLay);
  wInteiro("BDCODTIPO"_dao, FCodTipoLay);
  // The bar code: "SEM GTIN" (the NF-e's word for a product without one) is none.
  if (!SameText(Trim(FCodigoEANLay), "SEM GTIN")) wTexto("BDCODIGOEAN"_dao, FCodigoEANLay);
  wTexto("BDCODEX"_dao, FCodExLay);
  if (TextoDado(FCESTLay)) {
    std::string wDigitos;
    for (char c : FCESTLay)
      if (c >= '0' && c <= '9') wDigitos += c;
    if (!wDigitos.empty() && wDigitos.size() < 10) wInteiro("BDCODCEST"_dao, std::stoi(wDigitos));
  }
  // The genre: its two digits ("2" is "02"), by the key of the genres' table, looked up once a run.
  if (TextoDado(FCodGenLay)) {
    std::string wGenero(TrimVista(FCodGenLay));
    if (wGenero.size() == 1) wGenero.insert(0, 1, '0');
    if (wGenero.size() == 2 && std::all_of(wGenero.begin(), wGenero.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      auto i = FGeneros.find(wGenero);
      if (i == FGeneros.end()) i = FGeneros.emplace(wGenero, ChaveGeneroItem(P->Conexao(), wGenero)).first;
      wInteiro("BDCODGEN"_dao, i->second);
    }
  }
  wInteiro("BDORIGEMPROD"_dao, FOrigemProduto);
  wInteiro("BDCODTIPOSER"_dao, TipoServicoDoItem());
  wInteiro("BDCODNATBCREC"_dao, FCodNatBCRecLay);
  if (P->GetSessaoImp() > 0) wInteiro("BDSESSAO"_dao, P->GetSessaoImp());
  const std::string wAgora(TextoDaCelula(P, wSaida, wOutro));
  P->Post();
  if (wExiste) {
    TEscritaConhecida& k = (*FConhecidas)[wChaveConhecida];
    k.Dados = ValoresDados();
    k.Unidade = wUnidade;
    k.Sessao = P->GetSessaoImp();
    k.Celulas = std::move(wCelulas);
  } else {
    FConhecidas->erase(wChaveConhecida);
  }
  AnotaSaida(wAntes, wTinha, wAgora, wCod);
  FCodProdResolvido = wCod;
  return wCod;
}

}  // namespace escrita

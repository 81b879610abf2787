#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/kvt/ExpressaoFormula.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uGeracaoCPRB_ {

constexpr int cPeriodoMensal = 7;       // the monthly period code of the worksheets
constexpr int cQuadroFaturamento = 73;  // branch revenue quadro
constexpr int cQuadroAtividade = 74;    // per-activity quadro
constexpr int cOrigemReinf = 157;       // R-2060 rows the Reinf run generates

std::string Digitos(const std::string& s) {
  std::string w;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) w += c;
  return w;
}

// A nature code as the formulas write it (5101, 5.101) as the entries store it: its digits
// right-padded with 0 to seven.
int64_t NaturezaSete(const Variant& v) {
  std::string w = Digitos(v.AsStringDef());
  if (w.empty()) return -1;
  if (w.size() > 7) w.resize(7);
  while (w.size() < 7) w += '0';
  return std::stoll(w);
}

TDateTime DataContexto(const std::string& s, const char* prFuncao) {
  TDateTime w;
  if (s.size() != 10 || !TryEncodeDate(StrToIntDef(s.substr(6, 4), 0), StrToIntDef(s.substr(3, 2), 0),
                                       StrToIntDef(s.substr(0, 2), 0), w))
    throw Exception(std::string("Fórmula inválida: ") + prFuncao + " sem o período da apuração.");
  return w;
}

// An NCM or activity code with eight digits, zero-padded on the left.
std::string Oito(int64_t v) {
  std::string w = std::to_string(v < 0 ? -v : v);
  while (w.size() < 8) w = "0" + w;
  return w;
}

Variant Soma(const TTextoSQL& w) {
  const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
  return Variant(v.IsNull() ? Currency(0) : v.AsCurrency());
}

// (NCM, TIPI code, nature codes...) over the product lines of the company's exits (or entries) of
// the period, not cancelled; NCM and TIPI 0 take every product.
TFuncaoFormula ProdutosAtividade(bool prEntrada, const char* prColuna, const char* prNome) {
  return [=](const std::vector<Variant>& a, const TContextoFormula& c) {
    if (a.size() < 3)
      throw Exception(std::string("Fórmula inválida: ") + prNome + " recebe as naturezas de operação.");
    const TDateTime wIni = DataContexto(c.DataIni, prNome), wFim = DataContexto(c.DataFim, prNome);
    TTextoSQL w("select sum(P.");
    w.Identificador(prColuna) << ") from ";
    if (prEntrada)
      w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "join OKA_EMP_TMOVPROENT P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM "
           "left join TCADPRO_VINC V on V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = P.BDCODPROD "
           "where M.BDDATAENTRADAENT between ";
    else
      w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "join OKA_EMP_TMOVPROSAI P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM "
           "left join TCADPRO_VINC V on V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = P.BDCODPROD "
           "where M.BDDATAEMISSAO between ";
    w.Data(wIni);
    w << " and ";
    w.Data(wFim);
    w << " and M.BDCODEMP = " << c.Empresa << " and M.BDDATACANC is null";
    const int64_t wNCM = a[0].AsInt64Def(), wTipi = a[1].AsInt64Def();
    if (wNCM != 0) w << " and V.BDNCMPROD = " << wNCM;
    if (wTipi != 0) w << " and V.BDCODTIPI = " << wTipi;
    w << " and I.BDCODNAT in (";
    for (size_t i = 2; i < a.size(); ++i) {
      if (i > 2) w << ", ";
      w << NaturezaSete(a[i]);
    }
    w << ")";
    return Soma(w);
  };
}

// VALAJUSTECPRB(NCM, TIPI, kind): the company's R-2060 adjustments of the reference of that kind
// (0 reductions, 1 additions), of the activity whose code is the NCM when it is not 0.
Variant AjustesCPRB(const std::vector<Variant>& a, const TContextoFormula& c) {
  if (a.size() != 3) throw Exception("Fórmula inválida: VALAJUSTECPRB recebe o tipo do ajuste (0 ou 1).");
  TTextoSQL w("select sum(L.BDVALOR) from OKA_EMP_TLANAJU_R2060 L left join OKA_BASE_TTABATVCONPREV A "
              "on A.BDORDENATVPREV = L.BDORDENATVPREV where L.BDCODEMP = ");
  w << c.Empresa << " and L.BDREFERENCIA = " << StrToIntDef(c.Referencia, 0) << " and L.BDTIPOAJU = " << a[2].AsInt64Def();
  if (a[0].AsInt64Def() != 0) {
    w << " and A.BDCODIGOATVPREV = ";
    w.Literal(Oito(a[0].AsInt64Def()));
  }
  return Soma(w);
}

// VALFATATV(branch, activity, '03.01', 1): the revenue (field 1 of the activity quadros) this
// month's generation wrote for the branch and activity.
Variant FaturamentoAtividade(const std::vector<Variant>& a, const TContextoFormula& c) {
  if (a.size() != 4) throw Exception("Fórmula inválida: VALFATATV() é completado pela apuração do Bloco P.");
  TTextoSQL w("select sum(F.BDVALOR) from OKA_EMP_TBLOCOPGER_FILIAL F join OKA_BASE_TCONFBLOCOPQ Q "
              "on Q.BDCODQBLOCOP = F.BDCODQBLOCOP and Q.BDCODTIPO = 74 where F.BDCODEMPFILIAL = ");
  w << a[0].AsInt64Def() << " and F.BDORDENATVPREV = " << a[1].AsInt64Def()
    << " and F.BDREFERENCIA = " << StrToIntDef(c.Referencia, 0) << " and F.BDNUMCAMPO = 1";
  return Soma(w);
}

// FAT(): the revenue formula of TFORMULAFAT, evaluated in the same context.
Variant FormulaFaturamento(const std::vector<Variant>& a, const TContextoFormula& c) {
  if (!a.empty()) throw Exception("Fórmula inválida: FAT() não recebe argumentos.");
  const Variant f = TConexaoBanco::Atual().ValorSQL("select first 1 BDFORMULA from TFORMULAFAT order by BDCODFORMULAFAT");
  if (f.IsNull() || Trim(f.AsString()).empty())
    throw Exception("Fórmula de faturamento não cadastrada: FAT() não pode ser calculada.");
  if (UpperCase(f.AsString()).find("FAT()") != std::string::npos)
    throw Exception("Fórmula de faturamento inválida: FAT() não pode chamar a si mesma.");
  return AvaliaExpressaoFormula(f.AsString(), c);
}

std::string ComNCM(const std::string& prFormula, int64_t prNCM, int64_t prTipi);

// ---- The calculation ---------------------------------------------------------------------------

struct TFormula {
  int Quadro = 0, Campo = 0, Tipo = 0;
  std::string Texto;
};

struct TNCMAtividade {
  int64_t NCM = 0;
  int64_t Tipi = 0;
  bool operator<(const TNCMAtividade& o) const { return NCM != o.NCM ? NCM < o.NCM : Tipi < o.Tipi; }
};

struct TAtividadeFilial {
  int Filial = 0;
  int Ordem = 0;  // BDORDENATVPREV
  std::string Codigo;
  Currency Aliquota;
  int CodRec = 0;
  std::set<TNCMAtividade> NCMs;
};

using TAtividadeTabela = TAtividadeCPRB;

class TGeracao {
public:
  TGeracao(TConexaoBanco& prCon, int prEmp, int prRef, TTipoModApuracao prModo)
      : FCon(prCon), FEmp(prEmp), FRef(prRef), FModo(prModo) {
    FIni = EncodeDate(prRef / 100, prRef % 100, 1);
    FFim = EndOfTheMonth(FIni);
  }

  TResultadoCPRB Executa();

private:
  TConexaoBanco& FCon;
  int FEmp, FRef;
  TTipoModApuracao FModo;
  TDateTime FIni, FFim;
  int FConf = 0;
  std::vector<TFormula> FFormulas;  // quadros 73 and 74, active
  std::vector<TAtividadeTabela> FTabela;
  std::vector<TExcecaoCPRB> FExcecoes;
  std::vector<TAtividadeFilial> FAtividades;
  TResultadoCPRB FRes;

  void Exec(const TTextoSQL& w) { FCon.ExecSQL(w.Texto()); }
  TContextoFormula Contexto(int prEmpresa) const {
    TContextoFormula c;
    c.Empresa = prEmpresa;
    c.Referencia = IntToStr(FRef);
    c.DataIni = FormatDateTime("dd/mm/yyyy", FIni);
    c.DataFim = FormatDateTime("dd/mm/yyyy", FFim);
    c.PerApu = cPeriodoMensal - 1;
    return c;
  }
  Currency Avalia(const std::string& prFormula, int prEmpresa, int prQuadro, int prCampo) const {
    try {
      const Variant v = AvaliaExpressaoFormula(prFormula, Contexto(prEmpresa));
      return v.IsNull() ? Currency(0) : v.AsCurrency();
    } catch (const Exception& e) {
      throw Exception("Quadro " + IntToStr(prQuadro) + " Campo " + IntToStr(prCampo) + ": " + e.Message());
    }
  }
  void Limpa();
  void CarregaFormulas();
  void CarregaTabela();
  void Descobre();
  const TAtividadeTabela* Atividade(int64_t prNCM, int64_t prTipi) const;
  void CalculaAtividades();
  void GravaCampo(int prFilial, int prOrdem, int prQuadro, int prCampo, Currency prValor);
  void AjusteReducao(const TAtividadeFilial& a, Currency prValor);
  void AjustesAutomaticosReinf();
  void OutrosQuadros();
};

// An earlier run of the same company, month and mode leaves nothing behind: its header, field and
// branch rows, its automatic reduction adjustments and, in Reinf mode, its code-157 R-2060 rows
// with their links (else VALAJUSTECPRB would count them twice).
void TGeracao::Limpa() {
  TTextoSQL w("delete from OKA_EMP_TBLOCOPGER where BDCODEMP = ");
  w << FEmp << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = " << FRef << " and BDREINF = ";
  if (FModo == tmaReinf)
    w << "TRUE";
  else
    w << "FALSE";
  Exec(w);
  for (const char* t : {"OKA_EMP_TBLOCOPGERREG", "OKA_EMP_TBLOCOPGER_FILIAL"}) {
    TTextoSQL d("delete from ");
    d.Identificador(t) << " where BDCODEMP = " << FEmp << " and BDCODPERIODO = " << cPeriodoMensal
                       << " and BDREFERENCIA = " << FRef;
    Exec(d);
  }
  TTextoSQL a("delete from OKA_EMP_TAJUSTEEFDC where BDCODEMP = ");
  a << FEmp << " and BDREFERENCIA = " << FRef << " and BDAJUSTEAUTO = ";
  a.Literal("TRUE");
  Exec(a);
  if (FModo == tmaReinf) {
    TTextoSQL r("delete from OKA_EMP_TLANAJU_R2060 L where L.BDCODEMP = ");
    r << FEmp << " and L.BDREFERENCIA = " << FRef << " and L.BDCODTIPO = " << cOrigemReinf
      << " and exists (select 1 from TOL_OKA_EMP_TBLOCOPGER_CPRB T where T.BDCODEMP = L.BDCODEMP and "
         "T.BDCHAVE = L.BDCHAVE)";
    Exec(r);
    TTextoSQL t("delete from TOL_OKA_EMP_TBLOCOPGER_CPRB where BDCODEMP = ");
    t << FEmp << " and BDREFERENCIA = " << FRef;
    Exec(t);
  }
}

void TGeracao::CarregaFormulas() {
  TTextoSQL w("select F.BDCODQBLOCOP, F.BDNUMCAMPOBLOCOP, Q.BDCODTIPO, F.BDFORMULABLOCOP from "
              "OKA_BASE_TCONFBLOCOPFORM F join OKA_BASE_TCONFBLOCOPQ Q on Q.BDCODQBLOCOP = F.BDCODQBLOCOP and "
              "Q.BDCODTIPO in (73, 74) where F.BDCODCONFBLOCOP = ");
  w << FConf << " and coalesce(upper(F.BDCAMPOINATIVO), '') <> ";
  w.Literal("TRUE");
  w << " order by Q.BDCODQBLOCOP, F.BDNUMCAMPOBLOCOP";
  for (const auto& r : FCon.ConsultaSQL(w.Texto()))
    FFormulas.push_back({static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def()),
                         static_cast<int>(r[2].AsInt64Def()), UpperCase(r[3].AsStringDef())});
}

void TGeracao::CarregaTabela() {
  TTextoSQL w("select A.BDORDENATVPREV, A.BDCODIGOATVPREV, A.BDALIQPREV, A.BDCODREC, A.BDCODTIPI, "
              "A.BDDATAINIPREV, A.BDDATAFIMPREV from OKA_BASE_TTABATVCONPREV A order by A.BDORDENATVPREV");
  std::map<int64_t, Variant> wTipoNCM;
  for (const auto& r : FCon.ConsultaSQL("select BDNCMPROD, BDTIPONCM from TNCM where BDTIPONCM is not null"))
    wTipoNCM[r[0].AsInt64Def()] = r[1];
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    TAtividadeTabela a;
    a.Ordem = static_cast<int>(r[0].AsInt64Def());
    a.Codigo = Digitos(r[1].AsStringDef());
    if (a.Codigo.empty()) continue;
    while (a.Codigo.size() < 8) a.Codigo = "0" + a.Codigo;
    a.Aliquota = r[2].IsNull() ? Currency(0) : r[2].AsCurrency();
    a.CodRec = static_cast<int>(r[3].AsInt64Def());
    a.Tipi = r[4].AsInt64Def();
    a.Ini = r[5].IsNull() ? TDateTime(0) : r[5].AsDateTime();
    a.TemFim = !r[6].IsNull();
    if (a.TemFim) a.Fim = r[6].AsDateTime();
    const auto t = wTipoNCM.find(std::stoll(a.Codigo));
    a.TipoNCMBens = t == wTipoNCM.end() || t->second.AsInt64Def() == 5;
    FTabela.push_back(a);
  }
  for (const auto& r : FCon.ConsultaSQL("select E.BDORDENATVPREV, E.BDNCMPROD from OKA_BASE_TTABATVEXCECAO E"))
    FExcecoes.push_back({r[1].AsInt64Def(), static_cast<int>(r[0].AsInt64Def())});
}

const TAtividadeTabela* TGeracao::Atividade(int64_t prNCM, int64_t prTipi) const {
  return AtividadeDoNCM(FTabela, FExcecoes, prNCM, prTipi, FModo, FFim);
}

// The natures a formula's call of the function names (the arguments after the NCM and TIPI the
// calculation gives), from the first formula that calls it.
std::vector<int64_t> NaturezasChamada(const std::vector<TFormula>& prFormulas, const std::string& prNome) {
  for (const auto& f : prFormulas) {
    const size_t p = f.Texto.find(prNome + "(");
    if (p == std::string::npos) continue;
    const size_t i = p + prNome.size() + 1, e = f.Texto.find(')', i);
    std::vector<int64_t> w;
    const std::string wArgs = f.Texto.substr(i, e == std::string::npos ? std::string::npos : e - i);
    size_t a = 0;
    for (size_t b = 0; b <= wArgs.size(); ++b)
      if (b == wArgs.size() || wArgs[b] == ',' || wArgs[b] == ';') {
        if (const int64_t n = NaturezaSete(Variant(wArgs.substr(a, b - a))); n >= 0) w.push_back(n);
        a = b + 1;
      }
    return w;
  }
  return {};
}

// The activities the month's exits (revenue) and entries (exclusions) of the company and its
// branches show, each with its distinct product NCMs.
void TGeracao::Descobre() {
  auto Passa = [&](bool prEntrada, const std::vector<int64_t>& prNaturezas) {
    if (prNaturezas.empty()) return;
    TTextoSQL w("select M.BDCODEMP, coalesce(V.BDNCMPROD, 0), coalesce(V.BDCODTIPI, 0) from ");
    if (prEntrada)
      w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "join OKA_EMP_TMOVPROENT P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM ";
    else
      w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE "
           "join OKA_EMP_TMOVPROSAI P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM ";
    w << "join TCADPRO_VINC V on V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = P.BDCODPROD "
         "where M.BDDATACANC is null and ";
    if (prEntrada)
      w << "M.BDDATAENTRADAENT between ";
    else
      w << "M.BDDATAEMISSAO between ";
    w.Data(FIni);
    w << " and ";
    w.Data(FFim);
    w << " and M.BDCODEMP in (select E.BDCODEMP from TEMPRESAS E where E.BDCODEMP = " << FEmp
      << " or E.BDCODMATRIZ = " << FEmp << ") and coalesce(V.BDNCMPROD, 0) > 0 and I.BDCODNAT in (";
    for (size_t i = 0; i < prNaturezas.size(); ++i) {
      if (i) w << ", ";
      w << prNaturezas[i];
    }
    w << ") group by 1, 2, 3 order by 1, 2, 3";
    for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
      const int wFilial = static_cast<int>(r[0].AsInt64Def());
      const int64_t wNCM = r[1].AsInt64Def(), wTipi = r[2].AsInt64Def();
      const TAtividadeTabela* a = Atividade(wNCM, wTipi);
      if (!a) continue;
      auto it = std::find_if(FAtividades.begin(), FAtividades.end(),
                             [&](const TAtividadeFilial& x) { return x.Filial == wFilial && x.Ordem == a->Ordem; });
      if (it == FAtividades.end()) {
        FAtividades.push_back({wFilial, a->Ordem, a->Codigo, a->Aliquota, a->CodRec, {}});
        it = FAtividades.end() - 1;
      }
      it->NCMs.insert({wNCM, wTipi});
    }
  };
  Passa(false, NaturezasChamada(FFormulas, "VALFATATVBLOCOP"));
  Passa(true, NaturezasChamada(FFormulas, "VALEXCATVBLOCOP"));
}

// The formula for one NCM of an activity: every block P call gets the NCM and TIPI code first.
std::string ComNCM(const std::string& prFormula, int64_t prNCM, int64_t prTipi) {
  std::string w = prFormula;
  for (const char* n : {"VALFATATVBLOCOP", "VALEXCATVBLOCOP", "VALDESCATVBLOCOP", "VALFRETEATVBLOCOP",
                        "VALDESPACESATVBLOCOP", "VALAJUSTECPRB", "VALIPIATVBLOCOP", "VALSTATVBLOCOP"}) {
    const std::string wNome = std::string(n) + "(";
    const std::string wInsere = std::to_string(prNCM) + "," + std::to_string(prTipi) + ",";
    for (size_t p = w.find(wNome); p != std::string::npos; p = w.find(wNome, p + wNome.size() + wInsere.size())) {
      w.insert(p + wNome.size(), wInsere);
    }
  }
  return w;
}

// "VALFATATV()" of a formula for the branch and activity.
std::string ComAtividade(const std::string& prFormula, int prFilial, int prOrdem) {
  std::string w = UpperCase(prFormula);
  const std::string wPor = "VALFATATV(" + std::to_string(prFilial) + "," + std::to_string(prOrdem) + ",'03.01',1)";
  for (size_t p = w.find("VALFATATV()"); p != std::string::npos; p = w.find("VALFATATV()", p + wPor.size()))
    w.replace(p, 11, wPor);
  return w;
}

void TGeracao::GravaCampo(int prFilial, int prOrdem, int prQuadro, int prCampo, Currency prValor) {
  TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_FILIAL (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDENATVPREV, "
              "BDCODEMPFILIAL, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP) values (");
  w << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << prOrdem << ", " << prFilial << ", " << prQuadro << ", "
    << prCampo << ", " << prValor << ", " << FConf << ")";
  Exec(w);
  ++FRes.Campos;
}

// The automatic reduction of an activity whose base turned negative: register type 5, code 6, a
// key of its own from the key service.
void TGeracao::AjusteReducao(const TAtividadeFilial& a, Currency prValor) {
  const int64_t wChave = ReservaChaves(FCon, "OKA_EMP_TAJUSTEEFDC", FEmp, 1);
  TTextoSQL w("insert into OKA_EMP_TAJUSTEEFDC (BDCODEMP, BDCHAVE, BDCODTIPOREG, BDCODAJUEFDC, BDCODREC, "
              "BDREFERENCIA, BDTIPOAJUSTE, BDVALOR, BDNUMDOC, BDDESCAJUSTE, BDDATAREF, BDAJUSTEAUTO) values (");
  w << FEmp << ", " << wChave << ", 5, 6, ";
  if (a.CodRec > 0)
    w << a.CodRec;
  else
    w << "null";
  w << ", " << FRef << ", 0, " << prValor << ", '', ";
  w.Literal("Devolução NCM " + a.Codigo);
  w << ", ";
  w.Data(FFim);
  w << ", ";
  w.Literal("TRUE");
  w << ")";
  Exec(w);
  ++FRes.AjustesReducao;
}

void TGeracao::CalculaAtividades() {
  std::set<int> wFiliaisAvaliadas;
  for (const TAtividadeFilial& a : FAtividades) {
    Currency V[6];
    bool wCancelar = false, wAjustou = false;
    bool wContou = false;
    auto ValorFormula = [&](const TFormula& f) {
      Currency s;
      for (const TNCMAtividade& n : a.NCMs) s += Avalia(ComNCM(f.Texto, n.NCM, n.Tipi), a.Filial, f.Quadro, f.Campo);
      return s;
    };
    auto Reducao = [&]() {
      if (wAjustou) return;  // one adjustment per activity, whichever field finds the negative base
      wAjustou = true;
      const Currency wAliq = FModo == tmaReinf ? V[5] : V[4];
      AjusteReducao(a, TNumeric_KVT::GetArredondaPercentual(-(V[1] - V[2]), wAliq, 2));
    };
    for (const TFormula& f : FFormulas) {
      if (f.Tipo == cQuadroFaturamento && wFiliaisAvaliadas.count(a.Filial)) continue;
      wFiliaisAvaliadas.insert(a.Filial);
      if (f.Tipo == cQuadroAtividade && wCancelar) continue;
      Currency v;
      if (f.Tipo == cQuadroFaturamento && f.Campo == 1) {
        v = Avalia(ComNCM(ComAtividade(f.Texto, a.Filial, a.Ordem), 0, 0), a.Filial, f.Quadro, f.Campo);
      } else if (f.Tipo == cQuadroAtividade) {
        switch (f.Campo) {
          case 1:
            v = ValorFormula(f);
            wCancelar = v <= Currency(0);
            break;
          case 2:
            v = ValorFormula(f);
            break;
          case 3:
            if (FModo == tmaBlocoP) {
              v = V[1] - V[2];
              if (v < Currency(0)) v = Currency(0);
            } else {
              v = ValorFormula(f);
            }
            break;
          case 4:
            if (FModo == tmaBlocoP) {
              v = a.Aliquota;
            } else {
              v = V[1] + V[3] - V[2];
              if (v < Currency(0)) v = Currency(0);
            }
            break;
          case 5:
            if (FModo == tmaBlocoP) {
              if (V[1] - V[2] < Currency(0)) {
                v = Currency(0);
                Reducao();
              } else {
                v = TNumeric_KVT::GetArredondaPercentual(V[3], V[4], 2);
              }
            } else {
              v = a.Aliquota;
            }
            break;
          case 6:
            if (V[1] + V[3] - V[2] < Currency(0)) {
              v = Currency(0);
              Reducao();
            } else {
              v = TNumeric_KVT::GetArredondaPercentual(V[4], V[5], 2);
            }
            break;
          default:
            v = Avalia(ComAtividade(f.Texto, a.Filial, a.Ordem), FEmp, f.Quadro, f.Campo);
        }
        if (wCancelar) continue;  // an activity without revenue leaves no rows
        if ((FModo == tmaBlocoP && f.Campo == 5) || (FModo == tmaReinf && f.Campo == 6)) {
          FRes.Contribuicao += v.ToDouble();
        }
        wContou = true;
      } else {
        v = Avalia(ComAtividade(f.Texto, a.Filial, a.Ordem), FEmp, f.Quadro, f.Campo);
      }
      if (f.Campo >= 1 && f.Campo <= 5) V[f.Campo] = v;
      GravaCampo(a.Filial, a.Ordem, f.Quadro, f.Campo, v);
    }
    if (wContou) ++FRes.Atividades;
  }
}

// Reinf mode: the formulas of the configuration's plan (the default plan when the configuration
// names none) give one code-157 R-2060 row per positive value, each linked to this run.
void TGeracao::AjustesAutomaticosReinf() {
  TTextoSQL w("select A.BDFORMULA, A.BDATIVIDADE, A.BDCODAJUSTE, A.BDTPAJUSTE, A.BDDESCRICAO from "
              "OKA_BASE_TCONFAJUCPRBREINF A where A.BDCODPLACPRB = coalesce((select C.BDCODPLACPRB from "
              "OKA_BASE_TCONFBLOCOP C where C.BDCODCONFBLOCOP = ");
  w << FConf << " and upper(C.BDCONFCPRBREINF) = ";
  w.Literal("TRUE");
  w << "), (select first 1 P.BDCODPLACPRB from OKA_BASE_TPLANOCPRBREINF P where upper(P.BDPLANOPADRAO) = ";
  w.Literal("TRUE");
  w << " order by P.BDCODPLACPRB)) order by A.BDORDEM";
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    Currency v;
    try {
      const Variant x = AvaliaExpressaoFormula(ComNCM(UpperCase(r[0].AsStringDef()), 0, 0), Contexto(FEmp));
      v = x.IsNull() ? Currency(0) : x.AsCurrency();
    } catch (const Exception& e) {
      throw Exception("Ajuste automático da CPRB \"" + r[4].AsStringDef() + "\": " + e.Message());
    }
    if (v <= Currency(0)) continue;
    const int64_t wChave = ReservaChaves(FCon, "OKA_EMP_TLANAJU_R2060", FEmp, 1);
    TTextoSQL i("insert into OKA_EMP_TLANAJU_R2060 (BDCODEMP, BDCHAVE, BDORDENATVPREV, BDCODAJUR2060, BDREFERENCIA, "
                "BDTIPOAJU, BDVALOR, BDDESCRICAO, BDCODTIPO) values (");
    i << FEmp << ", " << wChave << ", " << r[1].AsInt64Def() << ", " << r[2].AsInt64Def() << ", " << FRef << ", "
      << r[3].AsInt64Def() << ", " << v << ", ";
    i.Literal(r[4].AsStringDef());
    i << ", " << cOrigemReinf << ")";
    Exec(i);
    TTextoSQL t("insert into TOL_OKA_EMP_TBLOCOPGER_CPRB (BDCODEMP, BDCHAVE, BDCODPERIODO, BDREFERENCIA, "
                "BDCODCONFBLOCOP) values (");
    t << FEmp << ", " << wChave << ", " << cPeriodoMensal << ", " << FRef << ", " << FConf << ")";
    Exec(t);
    ++FRes.AjustesR2060;
  }
}

// The fields of the other quadros, one row each.
void TGeracao::OutrosQuadros() {
  TTextoSQL w("select F.BDCODQBLOCOP, F.BDNUMCAMPOBLOCOP, F.BDFORMULABLOCOP from OKA_BASE_TCONFBLOCOPFORM F left join "
              "OKA_BASE_TCONFBLOCOPQ Q on Q.BDCODQBLOCOP = F.BDCODQBLOCOP where F.BDCODCONFBLOCOP = ");
  w << FConf << " and coalesce(Q.BDCODTIPO, 0) not in (73, 74) and coalesce(upper(F.BDCAMPOINATIVO), '') <> ";
  w.Literal("TRUE");
  w << " order by F.BDCODQBLOCOP, F.BDNUMCAMPOBLOCOP";
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    const int q = static_cast<int>(r[0].AsInt64Def()), c = static_cast<int>(r[1].AsInt64Def());
    const Currency v = Avalia(ComNCM(r[2].AsStringDef(), 0, 0), FEmp, q, c);
    TTextoSQL i("insert into OKA_EMP_TBLOCOPGERREG (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODQBLOCOP, BDNUMCAMPO, "
                "BDVALOR, BDCODCONFBLOCOP) values (");
    i << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << q << ", " << c << ", " << v << ", " << FConf << ")";
    Exec(i);
  }
}

TResultadoCPRB TGeracao::Executa() {
  TTextoSQL c("select coalesce(BDCODCONFBLOCOP, 0) from TEMPRESAS where BDCODEMP = ");
  c << FEmp;
  FConf = static_cast<int>(FCon.ValorSQL(c.Texto()).AsInt64Def());
  if (FConf <= 0)
    throw Exception("Empresa " + IntToStr(FEmp) + " sem configuração do Bloco P: informe o código da configuração no "
                    "cadastro da empresa.");
  TTextoSQL e("select count(*) from OKA_BASE_TCONFBLOCOP where BDCODCONFBLOCOP = ");
  e << FConf;
  if (FCon.ValorSQL(e.Texto()).AsInt64Def() == 0)
    throw Exception("Configuração do Bloco P " + IntToStr(FConf) + " da empresa " + IntToStr(FEmp) + " não cadastrada.");
  Limpa();
  TTextoSQL h("insert into OKA_EMP_TBLOCOPGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDREINF, BDCODCONFBLOCOP) values (");
  h << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", ";
  if (FModo == tmaReinf)
    h << "TRUE";
  else
    h << "FALSE";
  h << ", " << FConf << ")";
  Exec(h);
  if (FModo == tmaReinf) AjustesAutomaticosReinf();
  CarregaFormulas();
  CarregaTabela();
  Descobre();
  CalculaAtividades();
  OutrosQuadros();
  return FRes;
}

}  // namespace uGeracaoCPRB_

void RegistraFuncoesFormulaBlocoP() {
  using namespace uGeracaoCPRB_;
  TRegistroFuncoesFormula::Registra("VALFATATVBLOCOP", ProdutosAtividade(false, "BDVLRITEM", "VALFATATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALEXCATVBLOCOP", ProdutosAtividade(true, "BDVLRITEM", "VALEXCATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALDESCATVBLOCOP", ProdutosAtividade(false, "BDVLRDESC", "VALDESCATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALFRETEATVBLOCOP", ProdutosAtividade(false, "BDVLRFRETE", "VALFRETEATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALDESPACESATVBLOCOP",
                                    ProdutosAtividade(false, "BDVLRDESPACESSORIA", "VALDESPACESATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("FVALIPIATVBLOCOP", ProdutosAtividade(false, "BDVLRIPI", "FVALIPIATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALIPIATVBLOCOP", ProdutosAtividade(false, "BDVLRIPI", "VALIPIATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("FVALSTATVBLOCOP", ProdutosAtividade(false, "BDVLRST", "FVALSTATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALSTATVBLOCOP", ProdutosAtividade(false, "BDVLRST", "VALSTATVBLOCOP"));
  TRegistroFuncoesFormula::Registra("VALAJUSTECPRB", AjustesCPRB);
  TRegistroFuncoesFormula::Registra("VALFATATV", FaturamentoAtividade);
  TRegistroFuncoesFormula::Registra("FAT", FormulaFaturamento);
  // A mark of the revenue formula (services of NCM 99999999 count as revenue without activity): no
  // value of its own.
  TRegistroFuncoesFormula::Registra("TTVCR", [](const std::vector<Variant>&, const TContextoFormula&) {
    return Variant(Currency(0));
  });
}

const TAtividadeCPRB* AtividadeDoNCM(const std::vector<TAtividadeCPRB>& prTabela,
                                      const std::vector<TExcecaoCPRB>& prExcecoes, int64_t prNCM, int64_t prTipi,
                                      TTipoModApuracao prModo, TDateTime prDia) {
  const std::string wNCM = uGeracaoCPRB_::Oito(prNCM);
  auto EmVigor = [&](const TAtividadeCPRB& a) {
    return a.Ini <= prDia && (!a.TemFim || a.Fim >= prDia) && a.Codigo.compare(0, 2, wNCM, 0, 2) == 0;
  };
  for (int n = 8; n >= 1; --n) {
    const std::string wTenta = wNCM.substr(0, n) + std::string(8 - n, '0');
    for (const TExcecaoCPRB& e : prExcecoes) {
      if (uGeracaoCPRB_::Oito(e.NCM) != wTenta) continue;
      for (const auto& a : prTabela)
        if (a.Ordem == e.Ordem && EmVigor(a)) return nullptr;
    }
    if (wTenta == "99999999") continue;
    for (const auto& a : prTabela) {
      if (a.Codigo != wTenta || !EmVigor(a)) continue;
      if (wTenta == wNCM && a.Tipi != prTipi && (prModo == tmaBlocoP || a.TipoNCMBens)) continue;
      return &a;
    }
  }
  return nullptr;
}

TResultadoCPRB GeraCPRB(TConexaoBanco& prConexao, int prEmpresa, int prReferencia, TTipoModApuracao prModo) {
  RegistraFuncoesFormulaBlocoP();
  uGeracaoCPRB_::TGeracao g(prConexao, prEmpresa, prReferencia, prModo);
  TEscopoTransacao wTransacao(prConexao);
  TResultadoCPRB w = g.Executa();
  wTransacao.Commit();
  return w;
}

std::string AvisoObrigadaReinf(int prEmpresa, int prReferencia, int prDataObrigacao) {
  if (prDataObrigacao == 0) return {};
  const int wRefObrig = prDataObrigacao / 100;
  if (wRefObrig > prReferencia || wRefObrig == 201601 || prReferencia <= 201806) return {};
  if (prReferencia >= 201901 && prReferencia <= 201903 && prDataObrigacao >= 20190101 && prDataObrigacao <= 20190331)
    return {};
  const std::string wMes = (prReferencia % 100 < 10 ? "0" : "") + std::to_string(prReferencia % 100);
  return "Empresa: " + std::to_string(prEmpresa) + " referência: " + wMes + "/" + std::to_string(prReferencia / 100) +
         ". A empresa está obrigada a entrega da Reinf,\n portanto o cálculo da CPRB deve ser feito através do menu "
         "Relatórios/CPRB/Reinf...";
}

}  // namespace escrita::contribuicoes

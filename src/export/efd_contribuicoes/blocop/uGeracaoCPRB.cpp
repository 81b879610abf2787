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
#include "platform/kvt/dao/ParserFormulaKVT.h"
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

// The items of the period's exits (or entries) of the companies prEmpresas (a condition on
// M.BDCODEMP), not cancelled, as the one derived table L that every reading of the generation
// shares (the functions' sums, the discovery of the activities, the revenue detail): the goods'
// product lines with the NCM and TIPI code of the product's link to the company (none when the
// product is not linked) and, among the exits, the items of the services the company provided
// (BDMOVIMENTO 'SER'; a service has no NCM: 99999999). Columns: BDCODEMP, BDNCMPROD, BDCODTIPI,
// BDCODNAT, BDVLRITEM, BDVLRDESC, BDVLRFRETE, BDVLRDESPACESSORIA, BDVLRIPI, BDVLRST, BDMOVIMENTO.
void LinhasDoMovimento(TTextoSQL& w, bool prEntrada, TDateTime prIni, TDateTime prFim, const TTextoSQL& prEmpresas) {
  w << "(select M.BDCODEMP, V.BDNCMPROD, V.BDCODTIPI, I.BDCODNAT, P.BDVLRITEM, P.BDVLRDESC, P.BDVLRFRETE, "
       "P.BDVLRDESPACESSORIA, P.BDVLRIPI, P.BDVLRST, ";
  if (prEntrada)
    w << "'ENT' BDMOVIMENTO from OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on I.BDCODEMP = M.BDCODEMP and "
         "I.BDCHAVE = M.BDCHAVE join OKA_EMP_TMOVPROENT P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and "
         "P.BDORDEM = I.BDORDEM ";
  else
    w << "'SAI' BDMOVIMENTO from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on I.BDCODEMP = M.BDCODEMP and "
         "I.BDCHAVE = M.BDCHAVE join OKA_EMP_TMOVPROSAI P on P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and "
         "P.BDORDEM = I.BDORDEM ";
  w << "left join TCADPRO_VINC V on V.BDCODEMP = P.BDCODEMP and V.BDCODPROD = P.BDCODPROD where M.BDDATACANC is null "
       "and ";
  // The entries by their entry date, the exits and the services by their issue date.
  if (prEntrada)
    w << "M.BDDATAENTRADAENT between ";
  else
    w << "M.BDDATAEMISSAO between ";
  w.Data(prIni);
  w << " and ";
  w.Data(prFim);
  w << " and " << prEmpresas;
  if (!prEntrada) {
    w << " union all select M.BDCODEMP, '99999999', 0, I.BDCODNAT, I.BDVLRCONTAB, I.BDDESCONTO, 0, 0, 0, 0, 'SER' from "
         "OKA_EMP_TMOVSER M join OKA_EMP_TMOVSERITENS I on I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE where "
         "M.BDTIPLAN = 0 and M.BDDATACANC is null and M.BDDATAEMISSAO between ";
    w.Data(prIni);
    w << " and ";
    w.Data(prFim);
    w << " and " << prEmpresas;
  }
  w << ") L ";
}

// The head office and its branches, as a condition on M.BDCODEMP.
TTextoSQL EmpresasDoGrupo(int prEmpresa) {
  TTextoSQL w("M.BDCODEMP in (select E.BDCODEMP from TEMPRESAS E where E.BDCODEMP = ");
  w << prEmpresa << " or E.BDCODMATRIZ = " << prEmpresa << ")";
  return w;
}

// (NCM, TIPI code, nature codes...) over the items of the company's exits (goods and services
// provided) or entries of the period, not cancelled; NCM and TIPI 0 take every item.
TFuncaoFormula ProdutosAtividade(bool prEntrada, const char* prColuna, const char* prNome) {
  return [=](const std::vector<Variant>& a, const TContextoFormula& c) {
    if (a.size() < 3)
      throw Exception(std::string("Fórmula inválida: ") + prNome + " recebe as naturezas de operação.");
    const TDateTime wIni = DataContexto(c.DataIni, prNome), wFim = DataContexto(c.DataFim, prNome);
    TTextoSQL w("select sum(L.");
    w.Identificador(prColuna) << ") from ";
    TTextoSQL wEmpresa("M.BDCODEMP = ");
    wEmpresa << c.Empresa;
    LinhasDoMovimento(w, prEntrada, wIni, wFim, wEmpresa);
    w << "where L.BDCODNAT in (";
    for (size_t i = 2; i < a.size(); ++i) {
      if (i > 2) w << ", ";
      w << NaturezaSete(a[i]);
    }
    w << ")";
    const int64_t wNCM = a[0].AsInt64Def(), wTipi = a[1].AsInt64Def();
    if (wNCM != 0) w << " and L.BDNCMPROD = " << wNCM;
    if (wTipi != 0) w << " and L.BDCODTIPI = " << wTipi;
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

// The mode of the generation being run (block P outside a run): the rows of each mode are kept apart.
TTipoModApuracao gModoEmCurso = tmaBlocoP;

// "TRUE" for the rows of a Reinf run, "FALSE" for those of block P (column BDREINF).
TTextoSQL ModoSQL(TTipoModApuracao prModo) { return prModo == tmaReinf ? TTextoSQL("TRUE") : TTextoSQL("FALSE"); }

// VALFATATV(branch, activity, '03.01', 1): the revenue (field 1 of the activity quadros) this
// month's generation wrote for the branch and activity.
Variant FaturamentoAtividade(const std::vector<Variant>& a, const TContextoFormula& c) {
  if (a.size() != 4) throw Exception("Fórmula inválida: VALFATATV() é completado pela apuração do Bloco P.");
  TTextoSQL w("select sum(F.BDVALOR) from OKA_EMP_TBLOCOPGER_FILIAL F join OKA_BASE_TCONFBLOCOPQ Q "
              "on Q.BDCODQBLOCOP = F.BDCODQBLOCOP and Q.BDCODTIPO = 74 where F.BDCODEMPFILIAL = ");
  w << a[0].AsInt64Def() << " and F.BDORDENATVPREV = " << a[1].AsInt64Def()
    << " and F.BDREFERENCIA = " << StrToIntDef(c.Referencia, 0) << " and F.BDNUMCAMPO = 1 and F.BDREINF = "
    << ModoSQL(gModoEmCurso);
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

// One line of the revenue detail by nature of operation and NCM of a branch.
struct TDetalhe {
  int Filial = 0;
  std::string NCM;  // eight digits
  std::string Nat;  // nature code as the entries store it (seven digits) or as a formula registers it
  int Tipo = 0;     // 1 revenue nature, 2 exclusion nature
  Currency Aliq, V1, V2, V3, V4;
};

// The month's items of the company and its branches, summed by branch, NCM, TIPI code, nature and
// origin (goods or services; not cancelled).
struct TMovimento {
  int Filial = 0;
  int64_t NCM = 0, Tipi = 0;
  std::string Nat;
  Currency Item, Desc, Frete;
  bool Servico = false;  // items of a service provided (NCM 99999999)
};

bool ComecaCom(const std::string& prTexto, const std::string& prInicio) {
  return !prInicio.empty() && prTexto.compare(0, prInicio.size(), prInicio) == 0;
}

std::string DireitaSete(std::string s) {
  while (s.size() < 7) s += '0';
  return s;
}

// Companies whose CPRB activity their CNAE fixes (the digits of its class): civil construction
// (412, 432, 433, 439) and the transport of passengers and cargo.
bool CnaeTransporte(const std::string& d) {
  for (const char* p : {"49302", "49213", "49221", "4912401", "4912402", "4912403"})
    if (ComecaCom(d, p)) return true;
  return false;
}
bool CnaeConstrucao(const std::string& d) {
  for (const char* p : {"412", "432", "433", "439"})
    if (ComecaCom(d, p)) return true;
  return CnaeTransporte(d);
}
// The activity code of such a CNAE (empty for any other).
std::string AtividadeDoCNAE(const std::string& d) {
  static const std::pair<const char*, const char*> c[] = {
      {"49302", "00000140"}, {"4912401", "00000100"}, {"4912402", "00000100"}, {"4912403", "00000110"},
      {"49213", "00000060"}, {"49221", "00000060"},   {"412", "00000091"},     {"432", "00000092"},
      {"433", "00000093"},   {"439", "00000094"}};
  for (const auto& [p, a] : c)
    if (ComecaCom(d, p)) return a;
  return {};
}
// Whether a product's NCM (eight digits) is a code of the CNAE's own: a construction CNAE has its
// activity code and the one four above it (91 and 95...); any other CNAE only its code.
bool NCMValidoCNAE(const std::string& d, const std::string& prNCM) {
  const std::string a = AtividadeDoCNAE(d);
  if (a.empty()) return false;
  if (prNCM == a) return true;
  for (const char* p : {"412", "432", "433", "439"})
    if (ComecaCom(d, p)) return std::stoll(prNCM) == std::stoll(a) + 4;
  return false;
}

// The nature codes of the last call of prNome in prTexto: the pieces of its argument list (up to
// the first ")") made of their digits, codes below 1 skipped, right-padded with 0 to seven.
std::vector<std::string> CodigosUltimaChamada(const std::string& prTexto, const std::string& prNome) {
  const size_t p = prTexto.rfind(prNome + "(");
  if (p == std::string::npos) return {};
  const size_t i = p + prNome.size() + 1, e = prTexto.find(')', i);
  const std::string wArgs = prTexto.substr(i, e == std::string::npos ? std::string::npos : e - i);
  std::vector<std::string> w;
  size_t a = 0;
  for (size_t b = 0; b <= wArgs.size(); ++b) {
    if (b != wArgs.size() && wArgs[b] != ',') continue;
    std::string d = Digitos(wArgs.substr(a, b - a));
    a = b + 1;
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    if (d.empty() || d.size() > 18) continue;
    w.push_back(DireitaSete(d));
  }
  return w;
}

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
  // The CNAE digits of the company and its branches, the ones whose CPRB activity their CNAE fixes
  // (not in Reinf mode for a company in the Simples Nacional), each branch's revenue (its revenue
  // quadro) and the payroll base key and activity of each of them.
  std::map<int, std::string> FCNAE;
  std::vector<int> FGrupo;  // the head office, then its branches
  std::set<int> FConstrucao;
  std::map<int, Currency> FReceitaFilial;
  struct TFolhaConstrucao {
    int64_t Chave;
    int CodRec;
    Currency Aliq;
  };
  std::map<int, TFolhaConstrucao> FFolhaConstrucao;
  int FIntegrarFolha = 0;
  void CarregaCNAE();
  bool Construcao(int prFilial) const { return FConstrucao.count(prFilial) != 0; }
  bool ConstrucaoPercentual(int prFilial) const;
  int64_t NCMEfetivo(int prFilial, int64_t prNCM) const;
  void AtividadesCNAE();
  Currency ReceitaFilial(int prFilial, int prOrdem);
  void FolhaConstrucao(int prFilial, int prOrdem, Currency prValor);
  void RecalculaConstrucao(int prFilial, int prQuadro, Currency prFat, Currency prAtv);
  // Revenue detail: the CPRB natures of the activities' NCMs, the revenue outside the CPRB and the
  // revenue without an activity.
  std::vector<TDetalhe> FListaCFOP, FListaCONT, FListaSemAtv;
  std::vector<TMovimento> FSaidas, FEntradas;
  bool FTemExclusao = false, FTemDesconto = false, FTemFrete = false;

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
  void GravaCampo(int prFilial, int prOrdem, int prQuadro, int prCampo, Currency prValor, int prTipo = 0);
  // The payroll's CPRB bases: the statements of this run, the next key of its rows per revenue code
  // and rate, the line of a zero-valued first row (-1: none) and the activity field that feeds them.
  std::vector<TTextoSQL> FFolha;
  int FChaveFolha = 0, FIndexZerado = -1, FCampoFolha = 1;
  void VerificaFolhaManual();
  void Folha(int prOrdem, Currency prValor, int prTipo);
  void AjusteReducao(const TAtividadeFilial& a, Currency prValor);
  void AjustesAutomaticosReinf();
  void OutrosQuadros();
  std::vector<TMovimento> Movimento(bool prEntrada) const;
  void RegistraNaturezas(const std::string& prFormula, const TAtividadeFilial& a, int64_t prNCM);
  void AddCFOP(const TDetalhe& d, bool prComValores = false);
  // Branches of commerce (activity indicator 3 of the federal parameters) with the activity their
  // CNAE class gives.
  std::map<int, const TAtividadeTabela*> FComercio;
  void CarregaComercio();
  void GravaComercio(int prFilial, const TAtividadeTabela& prAtv, Currency prReceita);
  void AddCONT(int prFilial, const std::string& prNCM, const std::string& prNat);
  void AddSemAtv(const TDetalhe& d);
  void NaoContribuintes();
  // The branch revenue formula (the first formula of a quadro 73), and whether it holds TTVCR: the
  // services provided then count as revenue without activity and within its natures' revenue.
  std::string FormulaReceitaFilial() const {
    for (const TFormula& f : FFormulas)
      if (f.Tipo == cQuadroFaturamento) return Trim(f.Texto);
    return {};
  }
  bool ServicosSemAtividade() const { return FormulaReceitaFilial().find("TTVCR") != std::string::npos; }
  void ValoresDetalhe();
  void GravaDetalhe();
  // The percentage pass: the CPRB share of each branch and the 5 % and 95 % rules.
  std::vector<TTextoSQL> FAdiados;  // run after every branch was seen
  void Percentuais();
  void Menor5(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prGrupo);
  void PorFilial(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prSer, Currency prInd,
                 Currency prGrupo);
  bool Regra95(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prSer, Currency prInd);
  Currency AliquotaMaior(int prFilial);
  void ListaSemAtividades(int prFilial);
  std::string Mes() const { return (FRef % 100 < 10 ? "0" : "") + std::to_string(FRef % 100) + "/" + std::to_string(FRef / 100); }
  int CampoBase() const { return FModo == tmaReinf ? 4 : 3; }
  // The value of BDREINF of this run's rows (every table of the run keeps the two modes apart).
  TTextoSQL Modo() const { return ModoSQL(FModo); }
  int CampoAliquota() const { return FModo == tmaReinf ? 5 : 4; }
  int CampoContribuicao() const { return FModo == tmaReinf ? 6 : 5; }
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
                       << " and BDREFERENCIA = " << FRef << " and BDREINF = " << Modo();
    Exec(d);
  }
  // The detail lines and shares of the head office's branches (their key holds no configuration:
  // all go).
  for (const char* t : {"OKA_EMP_TBLOCOPGER_CFOP", "OKA_EMP_TBLOCOPGER_NCONT", "OKA_EMP_TBLOCOP_PERCDES"}) {
    TTextoSQL d("delete from ");
    d.Identificador(t) << " where BDCODMATRIZ = " << FEmp << " and BDCODPERIODO = " << cPeriodoMensal
                       << " and BDREFERENCIA = " << FRef << " and BDREINF = " << Modo();
    Exec(d);
  }
  // The payroll bases an earlier generation wrote (its marks): set again by this run, never added to.
  TTextoSQL wMarca("select count(*) from TOL_PBM_TBLOCOP where BDCODEMP = ");
  wMarca << FEmp << " and BDREF = " << FRef;
  if (FCon.ValorSQL(wMarca.Texto()).AsInt64Def() > 0) {
    for (const char* t : {"HDW_EMP_TPBM_REC", "HDW_EMP_TPBM", "TOL_PBM_TBLOCOP"}) {
      TTextoSQL d("delete from ");
      d.Identificador(t) << " where BDCODEMP = " << FEmp << " and BDREF = " << FRef;
      Exec(d);
    }
  }
  // The automatic reductions are block P's own adjustments (P210): a Reinf run leaves them alone.
  if (FModo == tmaBlocoP) {
    TTextoSQL a("delete from OKA_EMP_TAJUSTEEFDC where BDCODEMP = ");
    a << FEmp << " and BDREFERENCIA = " << FRef << " and BDAJUSTEAUTO = ";
    a.Literal("TRUE");
    Exec(a);
  }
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
              "A.BDDATAINIPREV, A.BDDATAFIMPREV, A.BDCLASSIFICACAO from OKA_BASE_TTABATVCONPREV A order by "
              "A.BDORDENATVPREV");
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
    a.Classificacao = Trim(r[7].AsStringDef());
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

// The CNAE of the company and its branches as their registrations keep it (the class, else the
// code), and which of them the CNAE rule covers: in Reinf mode a company in the Simples Nacional is
// left to its products' NCMs.
void TGeracao::CarregaCNAE() {
  TTextoSQL w("select E.BDCODEMP, C.BDCLASSIFICACAO, E.BDCODCNAE, (select count(*) from VW_TENQFED Q where "
              "Q.BDCODEMP = E.BDCODEMP and Q.BDCODENQFED in (1, 2)) from TEMPRESAS E left join TCNAE C on "
              "C.BDCODCNAE = E.BDCODCNAE where E.BDCODEMP = ");
  w << FEmp << " or E.BDCODMATRIZ = " << FEmp << " order by iif(E.BDCODEMP = " << FEmp << ", 0, 1), E.BDCODEMP";
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    const int e = static_cast<int>(r[0].AsInt64Def());
    std::string d = Digitos(r[1].AsStringDef());
    if (d.empty()) d = Digitos(r[2].AsStringDef());
    FCNAE[e] = d;
    FGrupo.push_back(e);
    if (CnaeConstrucao(d) && !(FModo == tmaReinf && r[3].AsInt64Def() > 0)) FConstrucao.insert(e);
  }
}

// A revenue product of a company under the CNAE rule whose NCM is not a code of its CNAE counts
// under its CNAE's activity code.
int64_t TGeracao::NCMEfetivo(int prFilial, int64_t prNCM) const {
  if (!Construcao(prFilial)) return prNCM;
  const std::string& d = FCNAE.at(prFilial);
  if (NCMValidoCNAE(d, Oito(prNCM))) return prNCM;
  return std::stoll(AtividadeDoCNAE(d));
}

// Each company under the CNAE rule has its CNAE's activity whatever its products show.
void TGeracao::AtividadesCNAE() {
  for (int e : FGrupo) {
    if (!Construcao(e)) continue;
    const std::string c = AtividadeDoCNAE(FCNAE.at(e));
    const TAtividadeTabela* a = nullptr;
    for (const TAtividadeTabela& x : FTabela)
      if (x.Codigo == c && (!a || (x.Ini <= FFim && (!x.TemFim || x.Fim >= FFim)))) a = &x;
    if (a) FAtividades.push_back({e, a->Ordem, a->Codigo, a->Aliquota, a->CodRec, {}});
  }
}

// In the percentage pass a construction company is one whose activities hold a code of its CNAE;
// a transport company always is.
bool TGeracao::ConstrucaoPercentual(int prFilial) const {
  if (!Construcao(prFilial)) return false;
  const std::string& d = FCNAE.at(prFilial);
  if (CnaeTransporte(d)) return true;
  return std::any_of(FAtividades.begin(), FAtividades.end(), [&](const TAtividadeFilial& a) {
    return a.Filial == prFilial && NCMValidoCNAE(d, a.Codigo);
  });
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
    TTextoSQL w("select L.BDCODEMP, coalesce(L.BDNCMPROD, 0), coalesce(L.BDCODTIPI, 0) from ");
    LinhasDoMovimento(w, prEntrada, FIni, FFim, EmpresasDoGrupo(FEmp));
    w << "where coalesce(L.BDNCMPROD, 0) > 0 and L.BDCODNAT in (";
    for (size_t i = 0; i < prNaturezas.size(); ++i) {
      if (i) w << ", ";
      w << prNaturezas[i];
    }
    w << ") group by 1, 2, 3 order by 1, 2, 3";
    for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
      const int wFilial = static_cast<int>(r[0].AsInt64Def());
      // Under the CNAE rule a return of a product outside the CNAE's codes counts under the CNAE's
      // activity too: it never moves the company to its product's activity.
      const int64_t wNCM = NCMEfetivo(wFilial, r[1].AsInt64Def());
      const int64_t wTipi = r[2].AsInt64Def();
      const TAtividadeTabela* a = Atividade(wNCM, wTipi);
      if (!a) continue;
      // A company under the CNAE rule has one activity: the last one its products matched.
      const bool wCnae = Construcao(wFilial);
      auto it = std::find_if(FAtividades.rbegin(), FAtividades.rend(), [&](const TAtividadeFilial& x) {
        return x.Filial == wFilial && (wCnae || x.Ordem == a->Ordem);
      });
      if (it == FAtividades.rend()) {
        FAtividades.push_back({wFilial, a->Ordem, a->Codigo, a->Aliquota, a->CodRec, {}});
        it = FAtividades.rbegin();
      } else if (wCnae) {
        it->Ordem = a->Ordem;
        it->Codigo = a->Codigo;
        it->Aliquota = a->Aliquota;
        it->CodRec = a->CodRec;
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

// A CPRB base of the payroll for the company and reference that this generation did not write (no
// mark of it) was typed in the payroll: the month is left to it.
void TGeracao::VerificaFolhaManual() {
  TTextoSQL w("select count(*) from HDW_EMP_TPBM P where P.BDCODEMP = ");
  w << FEmp << " and P.BDREF = " << FRef
    << " and not exists (select 1 from TOL_PBM_TBLOCOP T where T.BDCODEMP = P.BDCODEMP and T.BDREF = P.BDREF)";
  if (FCon.ValorSQL(w.Texto()).AsInt64Def() > 0)
    throw Exception("Não pode ser realizada a apuração do Bloco P, pois existe lançamento manual para o Plano Brasil "
                    "Maior (PBM) no módulo RH!");
}

// The payroll's bases fed by a field row: a branch's revenue adds to the company's revenue base
// (marked as generated); an activity's feeding field gives a base per revenue code and rate, keyed
// 0, 1, 2... in order, a zero first row kept only while no positive row replaces it.
void TGeracao::Folha(int prOrdem, Currency prValor, int prTipo) {
  if (prTipo == cQuadroFaturamento) {
    TTextoSQL b("update or insert into HDW_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT, BDCODCONFBLOCOP) values (");
    b << FEmp << ", " << FRef << ", coalesce((select coalesce(RH.BDBASEFAT, 0) from HDW_EMP_TPBM RH where RH.BDCODEMP = "
      << FEmp << " and RH.BDREF = " << FRef << "), 0) + " << prValor << ", " << FConf << ") matching (BDCODEMP, BDREF)";
    FFolha.push_back(b);
    TTextoSQL t("update or insert into TOL_PBM_TBLOCOP (BDCODEMP, BDREF, BDCODPERIODO, BDCODCONFBLOCOP) values (");
    t << FEmp << ", " << FRef << ", " << cPeriodoMensal << ", " << FConf
      << ") matching (BDCODEMP, BDREF, BDCODPERIODO, BDCODCONFBLOCOP)";
    FFolha.push_back(t);
    return;
  }
  if (!(prValor > Currency(0)) && FChaveFolha != 0) return;
  const TAtividadeTabela* a = nullptr;
  for (const TAtividadeTabela& x : FTabela)
    if (x.Ordem == prOrdem) a = &x;
  TTextoSQL r("insert into HDW_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDCODREC, BDPERC, BDBASE, BDCODCONFBLOCOP) values (");
  r << FEmp << ", " << FRef << ", ";
  if (prValor > Currency(0) && FIndexZerado >= 0) {
    FFolha.erase(FFolha.begin() + FIndexZerado);
    FIndexZerado = -1;
  } else if (!(prValor > Currency(0))) {
    FIndexZerado = static_cast<int>(FFolha.size());
  }
  r << FChaveFolha++ << ", ";
  if (a && a->CodRec > 0)
    r << a->CodRec;
  else
    r << "null";
  r << ", " << (a ? a->Aliquota : Currency(0)) << ", " << prValor << ", " << FConf << ")";
  FFolha.push_back(r);
}

// A company under the CNAE rule: its revenue is the base of its activity's revenue code and rate,
// under a key of its own that the percentage pass addresses.
void TGeracao::FolhaConstrucao(int prFilial, int prOrdem, Currency prValor) {
  const TAtividadeTabela* a = nullptr;
  for (const TAtividadeTabela& x : FTabela)
    if (x.Ordem == prOrdem) a = &x;
  const TFolhaConstrucao f{FChaveFolha++, a ? a->CodRec : 0, a ? a->Aliquota : Currency(0)};
  FFolhaConstrucao[prFilial] = f;
  TTextoSQL r("insert into HDW_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDCODREC, BDPERC, BDBASE, BDCODCONFBLOCOP) values (");
  r << FEmp << ", " << FRef << ", " << f.Chave << ", ";
  if (f.CodRec > 0)
    r << f.CodRec;
  else
    r << "null";
  r << ", " << f.Aliq << ", " << prValor << ", " << FConf << ")";
  FFolha.push_back(r);
}

// The branch's revenue (its first revenue quadro's field 1), evaluated once.
Currency TGeracao::ReceitaFilial(int prFilial, int prOrdem) {
  if (const auto r = FReceitaFilial.find(prFilial); r != FReceitaFilial.end()) return r->second;
  Currency v;
  for (const TFormula& f : FFormulas)
    if (f.Tipo == cQuadroFaturamento && f.Campo == 1) {
      v = Avalia(ComNCM(ComAtividade(f.Texto, prFilial, prOrdem), 0, 0), prFilial, f.Quadro, f.Campo);
      break;
    }
  FReceitaFilial[prFilial] = v;
  return v;
}

void TGeracao::GravaCampo(int prFilial, int prOrdem, int prQuadro, int prCampo, Currency prValor, int prTipo) {
  const bool wCnae = Construcao(prFilial);
  if (prTipo == cQuadroFaturamento && prCampo == 1 && !(wCnae && prValor.IsZero())) {
    Folha(prOrdem, prValor, prTipo);
    if (wCnae) FolhaConstrucao(prFilial, prOrdem, prValor);
  }
  if (prTipo == cQuadroAtividade && prCampo == FCampoFolha && !wCnae) Folha(prOrdem, prValor, prTipo);
  TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_FILIAL (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDENATVPREV, "
              "BDCODEMPFILIAL, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP, BDREINF) values (");
  w << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << prOrdem << ", " << prFilial << ", " << prQuadro << ", "
    << prCampo << ", " << prValor << ", " << FConf << ", " << Modo() << ")";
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

// The commerce branches of the company: CNAE registered, activity indicator 3 in the federal
// parameters in force at the reference, and an activity in force whose class their CNAE class
// begins with (the first of the table).
void TGeracao::CarregaComercio() {
  TTextoSQL w("select E.BDCODEMP, C.BDCLASSIFICACAO from TEMPRESAS E join TCNAE C on C.BDCODCNAE = E.BDCODCNAE join "
              "OKA_BASE_TEMPPARFED F on F.BDCODEMP = E.BDCODEMP and F.BDREFEMP = (select max(X.BDREFEMP) from "
              "OKA_BASE_TEMPPARFED X where X.BDCODEMP = E.BDCODEMP and X.BDREFEMP <= ");
  w << FRef << ") where (E.BDCODEMP = " << FEmp << " or E.BDCODMATRIZ = " << FEmp << ") and F.BDINDATIV = 3";
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    const std::string wClasse = Trim(r[1].AsStringDef());
    for (const TAtividadeTabela& a : FTabela) {
      if (a.Classificacao.empty() || !ComecaCom(wClasse, a.Classificacao)) continue;
      if (a.Ini > FFim || (a.TemFim && a.Fim < FFim)) continue;
      FComercio[static_cast<int>(r[0].AsInt64Def())] = &a;
      break;
    }
  }
}

// A commerce branch's CPRB is its whole revenue at its CNAE activity's rate: every formula row's
// field 1 and 3 the revenue, 2 zero, 4 the rate, 5 the contribution, with one nature line of the
// activity.
void TGeracao::GravaComercio(int prFilial, const TAtividadeTabela& prAtv, Currency prReceita) {
  const Currency wContrib = prAtv.Aliquota > Currency(0)
                                ? TNumeric_KVT::GetArredondaPercentual(prReceita, prAtv.Aliquota, 2)
                                : Currency(0);
  for (const TFormula& f : FFormulas) {
    Currency v;
    switch (f.Campo) {
      case 1:
      case 3:
        v = prReceita;
        break;
      case 2:
        break;
      case 4:
        v = prAtv.Aliquota;
        break;
      case 5:
        v = wContrib;
        if (f.Tipo == cQuadroAtividade) FRes.Contribuicao += v.ToDouble();
        break;
      default:
        continue;
    }
    GravaCampo(prFilial, prAtv.Ordem, f.Quadro, f.Campo, v, f.Tipo);
  }
  ++FRes.Atividades;
  TDetalhe d;
  d.Filial = prFilial;
  d.NCM = prAtv.Codigo;
  d.Tipo = 1;
  d.Aliq = prAtv.Aliquota;
  d.V1 = d.V3 = prReceita;
  d.V4 = wContrib;
  AddCFOP(d, true);
}

void TGeracao::CalculaAtividades() {
  std::set<int> wFiliaisAvaliadas;
  for (const TAtividadeFilial& a : FAtividades) {
    if (const auto c = FComercio.find(a.Filial); c != FComercio.end()) {
      if (!wFiliaisAvaliadas.insert(a.Filial).second) continue;
      for (const TFormula& f : FFormulas)
        if (f.Tipo == cQuadroFaturamento && f.Campo == 1) {
          GravaComercio(a.Filial, *c->second,
                        Avalia(ComNCM(ComAtividade(f.Texto, a.Filial, a.Ordem), 0, 0), a.Filial, f.Quadro, f.Campo));
          break;
        }
      continue;
    }
    Currency V[6];
    const bool wCnae = Construcao(a.Filial);
    bool wCancelar = false, wAjustou = false;
    bool wContou = false;
    auto ValorFormula = [&](const TFormula& f) {
      Currency s;
      for (const TNCMAtividade& n : a.NCMs) {
        RegistraNaturezas(f.Texto, a, n.NCM);
        s += Avalia(ComNCM(f.Texto, n.NCM, n.Tipi), a.Filial, f.Quadro, f.Campo);
      }
      return s;
    };
    auto Reducao = [&]() {
      if (wAjustou) return;  // one adjustment per activity, whichever field finds the negative base
      wAjustou = true;
      // An adjustment of block P (P210): the R-2060 takes its adjustments from the Reinf's own.
      if (FModo == tmaReinf) return;
      AjusteReducao(a, TNumeric_KVT::GetArredondaPercentual(-(V[1] - V[2]), V[4], 2));
    };
    // The branch revenue quadros once per branch, at its first activity, wherever their quadro
    // codes fall among the activity quadros'.
    const bool wFilialAvaliada = !wFiliaisAvaliadas.insert(a.Filial).second;
    for (const TFormula& f : FFormulas) {
      if (f.Tipo == cQuadroFaturamento && wFilialAvaliada) continue;
      if (f.Tipo == cQuadroAtividade && wCancelar) continue;
      Currency v;
      if (f.Tipo == cQuadroFaturamento && f.Campo == 1) {
        v = Avalia(ComNCM(ComAtividade(f.Texto, a.Filial, a.Ordem), 0, 0), a.Filial, f.Quadro, f.Campo);
        FReceitaFilial.emplace(a.Filial, v);
      } else if (f.Tipo == cQuadroAtividade) {
        switch (f.Campo) {
          case 1:
            // Under the CNAE rule the activity's revenue is the branch's whole revenue (its formula
            // still registers the natures of the detail).
            v = ValorFormula(f);
            if (wCnae) v = ReceitaFilial(a.Filial, a.Ordem);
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
              if (v < Currency(0) && !wCnae) v = Currency(0);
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
        // An activity without revenue leaves no rows; its revenue still reaches the payroll (a zero
        // first base).
        if (wCancelar && f.Campo == 1 && FCampoFolha == 1 && !wCnae) Folha(a.Ordem, v, cQuadroAtividade);
        if (wCancelar) continue;
        if ((FModo == tmaBlocoP && f.Campo == 5) || (FModo == tmaReinf && f.Campo == 6)) {
          FRes.Contribuicao += v.ToDouble();
        }
        wContou = true;
      } else {
        v = Avalia(ComAtividade(f.Texto, a.Filial, a.Ordem), FEmp, f.Quadro, f.Campo);
      }
      if (f.Campo >= 1 && f.Campo <= 5) V[f.Campo] = v;
      GravaCampo(a.Filial, a.Ordem, f.Quadro, f.Campo, v, f.Tipo);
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

// ---- Revenue detail by nature and NCM ----------------------------------------------------------

std::vector<TMovimento> TGeracao::Movimento(bool prEntrada) const {
  TTextoSQL w("select L.BDCODEMP, coalesce(L.BDNCMPROD, 0), coalesce(L.BDCODTIPI, 0), L.BDCODNAT, sum(L.BDVLRITEM), "
              "sum(L.BDVLRDESC), sum(L.BDVLRFRETE), L.BDMOVIMENTO from ");
  LinhasDoMovimento(w, prEntrada, FIni, FFim, EmpresasDoGrupo(FEmp));
  w << "where L.BDCODNAT is not null group by 1, 2, 3, 4, 8 order by 1, 2, 4, 3, 8";
  std::vector<TMovimento> r;
  for (const auto& l : FCon.ConsultaSQL(w.Texto())) {
    TMovimento m;
    m.Filial = static_cast<int>(l[0].AsInt64Def());
    m.NCM = l[1].AsInt64Def();
    m.Tipi = l[2].AsInt64Def();
    m.Nat = Digitos(l[3].AsStringDef());
    for (auto [c, v] : {std::pair{4, &m.Item}, {5, &m.Desc}, {6, &m.Frete}})
      *v = l[c].IsNull() ? Currency(0) : l[c].AsCurrency();
    m.Servico = Trim(l[7].AsStringDef()) == "SER";
    r.push_back(m);
  }
  return r;
}

void TGeracao::AddCFOP(const TDetalhe& d, bool prComValores) {
  for (const TDetalhe& x : FListaCFOP)
    if (x.Filial == d.Filial && x.NCM == d.NCM && x.Nat == d.Nat && x.Tipo == d.Tipo) return;
  TDetalhe n = d;
  if (!prComValores) n.V1 = n.V2 = n.V3 = n.V4 = Currency(0);
  FListaCFOP.push_back(n);
}

void TGeracao::AddCONT(int prFilial, const std::string& prNCM, const std::string& prNat) {
  for (const TDetalhe& x : FListaCONT)
    if (x.Filial == prFilial && x.NCM == prNCM && x.Nat == prNat) return;
  TDetalhe n;
  n.Filial = prFilial;
  n.NCM = prNCM;
  n.Nat = prNat;
  FListaCONT.push_back(n);
}

void TGeracao::AddSemAtv(const TDetalhe& d) {
  for (TDetalhe& x : FListaSemAtv)
    if (x.Filial == d.Filial && x.NCM == d.NCM && x.Nat == d.Nat) {
      x.V1 += d.V1;
      x.V3 += d.V3;
      return;
    }
  FListaSemAtv.push_back(d);
}

// The natures a formula of an activity field calls, registered for the NCM with zero values: the
// revenue call's (kind 1) when the formula has one, else the exclusion call's (kind 2), and those
// of its discount, freight, accessory expense, IPI and ST calls (kind 2).
void TGeracao::RegistraNaturezas(const std::string& prFormula, const TAtividadeFilial& a, int64_t prNCM) {
  std::vector<std::pair<std::vector<std::string>, int>> wListas;
  if (prFormula.find("VALFATATVBLOCOP(") != std::string::npos) {
    wListas.push_back({CodigosUltimaChamada(prFormula, "VALFATATVBLOCOP"), 1});
    for (const char* n : {"VALDESCATVBLOCOP", "VALFRETEATVBLOCOP", "VALIPIATVBLOCOP", "VALSTATVBLOCOP"})
      wListas.push_back({CodigosUltimaChamada(prFormula, n), 2});
  } else {
    for (const char* n : {"VALEXCATVBLOCOP", "VALDESCATVBLOCOP", "VALFRETEATVBLOCOP", "VALDESPACESATVBLOCOP",
                          "VALIPIATVBLOCOP", "VALSTATVBLOCOP"})
      wListas.push_back({CodigosUltimaChamada(prFormula, n), 2});
  }
  for (const auto& [wCodigos, wTipo] : wListas)
    for (const std::string& c : wCodigos) {
      TDetalhe d;
      d.Filial = a.Filial;
      d.NCM = Oito(prNCM);
      d.Nat = c;
      d.Tipo = wTipo;
      d.Aliq = a.Aliquota;
      AddCFOP(d);
    }
}

// Revenue of the revenue call's natures whose NCM has no activity (98888888 and 99999999 aside):
// revenue outside the CPRB. Products of NCM 98888888 are revenue without an activity, and so are
// the services provided (NCM 99999999) when the branch revenue formula holds TTVCR.
void TGeracao::NaoContribuintes() {
  const std::vector<int64_t> wNat = NaturezasChamada(FFormulas, "VALFATATVBLOCOP");
  const bool wTTVCR = ServicosSemAtividade();
  // The natures of every revenue call: the revenue the formulas read.
  std::set<std::string> wReceita;
  for (const TFormula& f : FFormulas)
    for (size_t p = f.Texto.find("VALFATATVBLOCOP("); p != std::string::npos; p = f.Texto.find("VALFATATVBLOCOP(", p + 1))
      for (const std::string& c : CodigosUltimaChamada(f.Texto.substr(0, f.Texto.find(')', p) + 1), "VALFATATVBLOCOP"))
        wReceita.insert(c);
  for (const TMovimento& m : FSaidas) {
    if (m.NCM <= 0) continue;
    if (m.NCM == 98888888 || (m.Servico && m.NCM == 99999999 && wTTVCR)) {
      if (!std::any_of(wReceita.begin(), wReceita.end(), [&](const std::string& c) { return ComecaCom(m.Nat, c); }))
        continue;
      TDetalhe d;
      d.Filial = m.Filial;
      d.NCM = "99999999";
      d.Nat = m.Nat;
      d.Tipo = 1;
      d.V1 = d.V3 = m.Item;
      AddSemAtv(d);
      continue;
    }
    if (m.NCM == 99999999 || Atividade(m.NCM, m.Tipi)) continue;
    for (int64_t n : wNat)
      if (ComecaCom(m.Nat, std::to_string(n))) {
        AddCONT(m.Filial, Oito(m.NCM), m.Nat);
        break;
      }
  }
}

// The values of the detail lines once the activities are known: revenue (and freight) of the kind-1
// natures, exclusions (and discounts) of the kind-2 ones, the revenue and discounts of the lines
// outside the CPRB, and the revenue of the branch revenue formula's natures found in neither list.
void TGeracao::ValoresDetalhe() {
  auto Acumula = [](const std::vector<TMovimento>& prMov, TDetalhe& d, auto prSoma) {
    for (const TMovimento& m : prMov)
      if (m.Filial == d.Filial && Oito(m.NCM) == d.NCM && ComecaCom(m.Nat, d.Nat)) prSoma(m);
  };
  auto Tem = [&](const char* prNome) {
    const std::string n = std::string(prNome) + "(";
    return std::any_of(FFormulas.begin(), FFormulas.end(),
                       [&](const TFormula& f) { return f.Texto.find(n) != std::string::npos; });
  };
  FTemExclusao = Tem("VALEXCATVBLOCOP");
  FTemDesconto = Tem("VALDESCATVBLOCOP");
  FTemFrete = Tem("VALFRETEATVBLOCOP");
  if (FTemExclusao) FEntradas = Movimento(true);
  for (TDetalhe& d : FListaCFOP) {
    if (d.Tipo == 1) {
      Acumula(FSaidas, d, [&](const TMovimento& m) { d.V1 += m.Item; });
      if (FTemFrete) Acumula(FSaidas, d, [&](const TMovimento& m) { d.V1 += m.Frete; });
    } else if (d.Tipo == 2) {
      if (FTemExclusao) Acumula(FEntradas, d, [&](const TMovimento& m) { d.V2 += m.Item; });
      if (FTemDesconto) Acumula(FSaidas, d, [&](const TMovimento& m) { d.V2 += m.Desc; });
    }
  }
  // The lines outside the CPRB hold goods only.
  for (TDetalhe& d : FListaCONT)
    Acumula(FSaidas, d, [&](const TMovimento& m) {
      if (m.Servico) return;
      d.V1 += m.Item;
      d.V3 += m.Desc;
    });

  // The branch revenue formula (the first of a quadro 73), FAT() standing for the revenue formula's
  // VLS(...) call: the natures of its calls not registered as such. Services enter them only when
  // the formula holds TTVCR.
  std::string wFat = FormulaReceitaFilial();
  const bool wTTVCR = ServicosSemAtividade();
  if (wFat.find("FAT(") != std::string::npos) {
    std::string wTab = UpperCase(
        FCon.ValorSQL("select first 1 BDFORMULA from TFORMULAFAT order by BDCODFORMULAFAT").AsStringDef());
    // The call closed by its ")": without it the codes of the call would never be read.
    if (const size_t v = wTab.find("VLS("); v != std::string::npos) {
      const size_t e = wTab.find(')', v);
      wTab = wTab.substr(v, e == std::string::npos ? std::string::npos : e - v + 1);
    }
    for (size_t p = wFat.find("FAT()"); p != std::string::npos; p = wFat.find("FAT()", p + wTab.size()))
      wFat.replace(p, 5, wTab);
  }
  std::vector<std::string> wCodigos;
  for (size_t p = wFat.find('('); p != std::string::npos; p = wFat.find('(', p + 1)) {
    const size_t e = wFat.find(')', p);
    if (e == std::string::npos) break;
    std::string wArgs = wFat.substr(p + 1, e - p - 1);
    size_t a = 0;
    for (size_t b = 0; b <= wArgs.size(); ++b)
      if (b == wArgs.size() || wArgs[b] == ',') {
        const std::string c = Trim(wArgs.substr(a, b - a));
        a = b + 1;
        auto Lancada = [&](const std::vector<TDetalhe>& l) {
          return std::any_of(l.begin(), l.end(), [&](const TDetalhe& d) { return d.Nat == c; });
        };
        if (!Lancada(FListaCFOP) && !Lancada(FListaCONT)) wCodigos.push_back(c);
      }
    p = e;
  }
  // Lines of the lists as the calculation registered them: a second product line of the same key
  // found here adds to the first instead of being dropped.
  auto Registrada = [&](const TMovimento& m) {
    const std::string n = Oito(m.NCM);
    auto Igual = [&](const TDetalhe& d) { return d.Filial == m.Filial && d.NCM == n && d.Nat == m.Nat; };
    return std::any_of(FListaCFOP.begin(), FListaCFOP.end(), Igual) ||
           std::any_of(FListaCONT.begin(), FListaCONT.end(), Igual);
  };
  std::vector<bool> wRegistrada;
  for (const TMovimento& m : FSaidas) wRegistrada.push_back(Registrada(m));
  std::set<std::string> wVistos;
  for (const std::string& c : wCodigos) {
    std::string d = Digitos(c);
    d.erase(0, std::min(d.find_first_not_of('0'), d.size()));
    if (d.empty() || d.size() > 7 || !wVistos.insert(d).second) continue;
    for (size_t i = 0; i < FSaidas.size(); ++i) {
      const TMovimento& m = FSaidas[i];
      if (wRegistrada[i] || !(m.Item > Currency(0)) || !ComecaCom(m.Nat, DireitaSete(d))) continue;
      if (m.Servico && !wTTVCR) continue;
      const std::string n = m.NCM > 0 ? Oito(m.NCM) : std::string();
      auto it = std::find_if(FListaCONT.begin(), FListaCONT.end(), [&](const TDetalhe& x) {
        return x.Filial == m.Filial && x.NCM == n && x.Nat == m.Nat;
      });
      if (it == FListaCONT.end()) {
        TDetalhe x;
        x.Filial = m.Filial;
        x.NCM = n;
        x.Nat = m.Nat;
        FListaCONT.push_back(x);
        it = FListaCONT.end() - 1;
      }
      it->V1 += m.Item;
      it->V3 += m.Desc;
    }
  }
}

// Consolidates the nature lines (revenue and exclusion registrations of one branch, NCM and nature
// become one line; lines of neither are dropped), works out base and contribution, and writes them
// and the lines outside the CPRB.
void TGeracao::GravaDetalhe() {
  std::vector<TDetalhe> wJunta;
  for (const TDetalhe& d : FListaCFOP) {
    auto it = std::find_if(wJunta.begin(), wJunta.end(), [&](const TDetalhe& x) {
      return x.Filial == d.Filial && x.NCM == d.NCM && DireitaSete(x.Nat) == DireitaSete(d.Nat);
    });
    if (it == wJunta.end()) {
      TDetalhe n = d;
      n.Tipo = 0;
      n.V1 = n.V2 = n.V3 = n.V4 = Currency(0);
      wJunta.push_back(n);
      it = wJunta.end() - 1;
    }
    if (d.Tipo == 1)
      it->V1 += d.V1;
    else
      it->V2 += d.V2;
  }
  FListaCFOP.clear();
  for (TDetalhe& d : wJunta) {
    if (!(d.V1 > Currency(0)) && !(d.V2 > Currency(0))) continue;
    d.V3 = d.V1 - d.V2 > Currency(0) ? d.V1 - d.V2 : Currency(0);
    if (d.V3 > Currency(0) && d.Aliq > Currency(0)) d.V4 = TNumeric_KVT::GetArredondaPercentual(d.V3, d.Aliq, 2);
    FListaCFOP.push_back(d);
  }
  // Numbered per branch in the order of nature and NCM.
  std::vector<const TDetalhe*> wOrdem;
  for (const TDetalhe& d : FListaCFOP) wOrdem.push_back(&d);
  std::stable_sort(wOrdem.begin(), wOrdem.end(), [](const TDetalhe* a, const TDetalhe* b) {
    if (a->Filial != b->Filial) return a->Filial < b->Filial;
    const int64_t na = a->Nat.empty() ? -1 : std::stoll(DireitaSete(a->Nat));
    const int64_t nb = b->Nat.empty() ? -1 : std::stoll(DireitaSete(b->Nat));
    if (na != nb) return na < nb;
    return a->NCM < b->NCM;
  });
  auto Valores = [&](TTextoSQL& w, const TDetalhe& d, bool prArredonda) {
    if (d.Nat.empty())
      w << "null";
    else
      w << std::stoll(DireitaSete(d.Nat));
    w << ", ";
    w.Literal(d.NCM);
    for (Currency v : {d.V1, d.V2, d.V3, d.V4}) w << ", " << (prArredonda ? TNumeric_KVT::GetArredonda(v, 2) : v);
    w << ", " << d.Aliq << ", " << FConf << ", " << Modo() << ")";
  };
  int wFilial = 0, wNum = 0;
  for (const TDetalhe* d : wOrdem) {
    if (d->Filial != wFilial) wFilial = d->Filial, wNum = 0;
    TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_CFOP (BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDORDEM, "
                "BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ, BDCODCONFBLOCOP, BDREINF) values (");
    w << d->Filial << ", " << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << ++wNum << ", ";
    Valores(w, *d, true);
    Exec(w);
  }
  int wOrdemCont = 0;
  for (const TDetalhe& d : FListaCONT) {
    if (!(d.V1 > Currency(0))) continue;
    TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_NCONT (BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDORDEM, "
                "BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDVALOR04, BDALIQ, BDCODCONFBLOCOP, BDREINF) values (");
    w << d.Filial << ", " << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << ++wOrdemCont << ", ";
    Valores(w, d, false);
    Exec(w);
  }
}

// ---- Percentage pass ---------------------------------------------------------------------------

Currency Percentual(Currency prParte, Currency prTodo) {
  return prTodo > Currency(0) ? prParte * Currency(100) / prTodo : Currency(0);
}

// The branch's revenue (quadros 73) and the revenue of its activities per activity quadro (quadros
// 74: the revenue field, or the base field when the configuration sends the base to the payroll),
// the group's share, and per branch its share row and the rule its share falls under.
void TGeracao::Percentuais() {
  TTextoSQL c("select coalesce(BDINTEGRARFOLHA, 0) from OKA_BASE_TCONFBLOCOP where BDCODCONFBLOCOP = ");
  c << FConf;
  const int wCampo = FCon.ValorSQL(c.Texto()).AsInt64Def() == 0 ? 1 : CampoBase();
  // A company under the CNAE rule is measured by its activities' base (their revenue is the whole
  // revenue).
  TTextoSQL w("select F.BDCODEMPFILIAL, Q.BDCODTIPO, F.BDCODQBLOCOP, coalesce(A.BDCODREC, 0), "
              "sum(iif(Q.BDCODTIPO = 73, F.BDVALOR, 0)), sum(iif(Q.BDCODTIPO = 74, F.BDVALOR, 0)), "
              "iif(Q.BDCODTIPO = 74, F.BDNUMCAMPO, 0) from "
              "OKA_EMP_TBLOCOPGER_FILIAL F join OKA_BASE_TCONFBLOCOPQ Q on Q.BDCODQBLOCOP = F.BDCODQBLOCOP left join "
              "OKA_BASE_TTABATVCONPREV A on A.BDORDENATVPREV = F.BDORDENATVPREV where F.BDCODEMP = ");
  w << FEmp << " and F.BDCODPERIODO = " << cPeriodoMensal << " and F.BDREFERENCIA = " << FRef
    << " and F.BDCODCONFBLOCOP = " << FConf << " and F.BDREINF = " << Modo() << " and ((Q.BDCODTIPO = 73 and F.BDVALOR > 0) or (Q.BDCODTIPO = 74 and "
    << "F.BDNUMCAMPO in (" << wCampo << ", " << CampoBase() << "))) group by 1, 2, 3, 4, 7 order by 1, 2, 3, 4, 7";
  struct TLinha {
    int Filial, Tipo, Quadro;
    int64_t CodRec;
    Currency Fat, Atv;
  };
  std::vector<TLinha> l;
  Currency wFatTotal, wAtvTotal;
  for (const auto& r : FCon.ConsultaSQL(w.Texto())) {
    const int wFilial = static_cast<int>(r[0].AsInt64Def());
    if (r[1].AsInt64Def() == cQuadroAtividade &&
        r[6].AsInt64Def() != (ConstrucaoPercentual(wFilial) ? CampoBase() : wCampo))
      continue;
    l.push_back({static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def()),
                 static_cast<int>(r[2].AsInt64Def()), r[3].AsInt64Def(), r[4].IsNull() ? Currency(0) : r[4].AsCurrency(),
                 r[5].IsNull() ? Currency(0) : r[5].AsCurrency()});
    wFatTotal += l.back().Fat;
    wAtvTotal += l.back().Atv;
  }
  const Currency wGrupo = Percentual(wAtvTotal, wFatTotal);
  Currency wFat, wAtv, wInd, wSer;
  int wQuadro = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    wFat += l[i].Fat;
    wAtv += l[i].Atv;
    wQuadro = l[i].Quadro;
    if (l[i].CodRec == 2991) wInd += l[i].Atv;
    if (l[i].CodRec == 2985) wSer += l[i].Atv;
    if (i + 1 < l.size() && l[i + 1].Filial == l[i].Filial) {
      if (l[i + 1].Tipo == cQuadroAtividade && l[i + 1].Quadro != wQuadro) {
        Menor5(l[i].Filial, wQuadro, wFat, wAtv, wGrupo);
        wAtv = wInd = wSer = Currency(0);
        wQuadro = 0;
      }
      continue;
    }
    Menor5(l[i].Filial, wQuadro, wFat, wAtv, wGrupo);
    PorFilial(l[i].Filial, wQuadro, wFat, wAtv, wSer, wInd, wGrupo);
    wFat = wAtv = wInd = wSer = Currency(0);
    wQuadro = 0;
  }
  for (const TTextoSQL& s : FAdiados) Exec(s);
}

// The 5 % rule on the activities of one quadro of a branch: no revenue subject to the CPRB this
// month, so the activities' revenue, base and contribution are zeroed and the branch's nature lines
// move to the lines outside the CPRB.
void TGeracao::Menor5(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prGrupo) {
  if (prAtv.IsZero() || prFat.IsZero()) return;
  const Currency wPerc = prGrupo > Currency(0) ? prGrupo : Percentual(prAtv, prFat);
  if (wPerc >= Currency(5) || ConstrucaoPercentual(prFilial)) return;
  TTextoSQL z("update OKA_EMP_TBLOCOPGER_FILIAL set BDVALOR = 0 where BDCODEMP = ");
  z << FEmp << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = " << FRef << " and BDCODEMPFILIAL = "
    << prFilial << " and BDCODQBLOCOP = " << prQuadro << " and BDCODCONFBLOCOP = " << FConf << " and BDREINF = " << Modo()
    << " and BDNUMCAMPO in (1, "
    << CampoBase() << ", " << CampoContribuicao() << ")";
  Exec(z);
  // Numbered after the branch's lines already outside the CPRB.
  TTextoSQL m("select coalesce(max(BDORDEM), 0) from OKA_EMP_TBLOCOPGER_NCONT where BDCODEMP = ");
  m << prFilial << " and BDCODMATRIZ = " << FEmp << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
    << FRef << " and BDREINF = " << Modo();
  const int64_t wUltima = FCon.ValorSQL(m.Texto()).AsInt64Def();
  TTextoSQL n("insert into OKA_EMP_TBLOCOPGER_NCONT (BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODNAT, "
              "BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDALIQ, BDVALOR04, BDCODCONFBLOCOP, BDREINF, BDORDEM) select "
              "BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, "
              "BDALIQ, BDVALOR04, BDCODCONFBLOCOP, BDREINF, BDORDEM + ");
  n << wUltima << " from OKA_EMP_TBLOCOPGER_CFOP where BDCODMATRIZ = " << FEmp << " and BDCODEMP = " << prFilial
    << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = " << FRef << " and BDCODCONFBLOCOP = " << FConf
    << " and BDREINF = " << Modo();
  Exec(n);
  TTextoSQL d("delete from OKA_EMP_TBLOCOPGER_CFOP where BDCODMATRIZ = ");
  d << FEmp << " and BDCODEMP = " << prFilial << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
    << FRef << " and BDCODCONFBLOCOP = " << FConf << " and BDREINF = " << Modo();
  Exec(d);
  // The payroll keeps the bases under the head office: those of the branch's activities go to 0.
  TTextoSQL f("update HDW_EMP_TPBM_REC R set R.BDBASE = 0 where R.BDCODEMP = ");
  f << FEmp << " and R.BDREF = " << FRef << " and R.BDCODCONFBLOCOP = " << FConf
    << " and exists (select 1 from OKA_EMP_TBLOCOPGER_FILIAL F join OKA_BASE_TTABATVCONPREV T on T.BDORDENATVPREV = "
       "F.BDORDENATVPREV where F.BDCODEMP = R.BDCODEMP and F.BDCODPERIODO = "
    << cPeriodoMensal << " and F.BDREFERENCIA = R.BDREF and F.BDCODEMPFILIAL = " << prFilial
    << " and F.BDCODQBLOCOP = " << prQuadro << " and F.BDREINF = " << Modo()
    << " and F.BDCODCONFBLOCOP = R.BDCODCONFBLOCOP and T.BDCODREC = R.BDCODREC "
       "and T.BDALIQPREV = cast(R.BDPERC as numeric(7, 4)))";
  Exec(f);
}

void TGeracao::PorFilial(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prSer, Currency prInd,
                         Currency prGrupo) {
  const Currency wPerc = prGrupo > Currency(0) ? prGrupo : Percentual(prAtv, prFat);
  // A construction head office: the activities of each branch are worked out again on its whole
  // revenue, whatever band its share falls in.
  const bool wRecalcula = ConstrucaoPercentual(FEmp);
  if (!(wPerc > Currency(0))) {
    if (wRecalcula) RecalculaConstrucao(prFilial, prQuadro, prFat, prAtv);
    return;
  }
  TTextoSQL p("update or insert into OKA_EMP_TBLOCOP_PERCDES (BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODEMP, "
              "BDPERCDESONERA, BDCODCONFBLOCOP, BDREINF) values (");
  p << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << prFilial << ", " << wPerc << ", " << FConf << ", "
    << Modo() << ") matching (BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDCODEMP, BDCODCONFBLOCOP, BDREINF)";
  FAdiados.push_back(p);
  if ((wPerc >= Currency(5) && wPerc <= Currency(95)) ||
      ((wPerc < Currency(5) || wPerc > Currency(95)) && ConstrucaoPercentual(prFilial))) {
    ListaSemAtividades(prFilial);
  } else if (wPerc > Currency(95) && wPerc < Currency(100) && !wRecalcula) {
    if (!Regra95(prFilial, prQuadro, prFat, prAtv, prSer, prInd)) return;
  } else if (wPerc < Currency(5)) {
    const std::string e = "Empresa: " + std::to_string(FEmp) + " ref.: " + Mes();
    FRes.Avisos.push_back(e + ". A receita tributada é menor que 5% e portanto não haverá receita sujeita à CPRB neste "
                              "mês conforme Lei 12.715 Art. 55.");
    FRes.Avisos.push_back("Evento R-2060 não será gerado na Reinf e o fechamento R-2099 será enviado como \"Sem "
                          "movimento\" pois a contribuição previdenciária será cobrada integralmente pelo e-Social.");
    Menor5(prFilial, prQuadro, prFat, prAtv, prGrupo);
  }
  if (wRecalcula) RecalculaConstrucao(prFilial, prQuadro, prFat, prAtv);
}

// The construction recomputation of a branch's activities of one quadro: revenue the branch's
// whole revenue, base revenue − exclusions (+ additions in Reinf mode), contribution base × rate;
// the payroll base of the branch (its own row, by revenue code and rate) follows: the activities'
// base when the configuration sends the base, else the revenue.
void TGeracao::RecalculaConstrucao(int prFilial, int prQuadro, Currency prFat, Currency prAtv) {
  TTextoSQL w("select BDORDENATVPREV, BDNUMCAMPO, BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL where BDCODEMP = ");
  w << FEmp << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = " << FRef << " and BDCODEMPFILIAL = "
    << prFilial << " and BDCODQBLOCOP = " << prQuadro << " and BDCODCONFBLOCOP = " << FConf
    << " and BDREINF = " << Modo() << " and BDNUMCAMPO between 1 and 6 order by 1, 2";
  std::map<int64_t, std::map<int, Currency>> wAtv;
  for (const auto& r : FCon.ConsultaSQL(w.Texto()))
    wAtv[r[0].AsInt64Def()][static_cast<int>(r[1].AsInt64Def())] = r[2].IsNull() ? Currency(0) : r[2].AsCurrency();
  auto Grava = [&](int64_t prOrdem, int prCampo, Currency prValor) {
    TTextoSQL u("update OKA_EMP_TBLOCOPGER_FILIAL set BDVALOR = ");
    u << prValor << " where BDCODEMP = " << FEmp << " and BDCODPERIODO = " << cPeriodoMensal << " and BDREFERENCIA = "
      << FRef << " and BDCODEMPFILIAL = " << prFilial << " and BDCODQBLOCOP = " << prQuadro << " and BDCODCONFBLOCOP = "
      << FConf << " and BDREINF = " << Modo() << " and BDORDENATVPREV = " << prOrdem << " and BDNUMCAMPO = " << prCampo;
    Exec(u);
  };
  for (auto& [wOrdem, c] : wAtv) {
    if (!c.count(1)) continue;
    c[1] = prFat;
    Grava(wOrdem, 1, prFat);
    Currency b = c[1] - c[2];
    if (FModo == tmaReinf)
      b += c[3];
    else if (b < Currency(0))
      b = Currency(0);
    if (c.count(CampoBase())) Grava(wOrdem, CampoBase(), b);
    if (c.count(CampoContribuicao()))
      Grava(wOrdem, CampoContribuicao(), TNumeric_KVT::GetArredondaPercentual(b, c[CampoAliquota()], 2));
  }
  const auto f = FFolhaConstrucao.find(prFilial);
  if (f == FFolhaConstrucao.end() || (FIntegrarFolha != 0 && FIntegrarFolha != 1)) return;
  TTextoSQL r("update HDW_EMP_TPBM_REC set BDBASE = ");
  r << (FIntegrarFolha == 1 ? prAtv : prFat) << " where BDCODEMP = " << FEmp << " and BDREF = " << FRef
    << " and BDCODCONFBLOCOP = " << FConf << " and BDCHAVE = " << f->second.Chave << " and BDPERC = " << f->second.Aliq
    << " and BDCODREC ";
  if (f->second.CodRec > 0)
    r << "= " << f->second.CodRec;
  else
    r << "is null";
  Exec(r);
}

// The rate of the branch's activities with the largest base.
Currency TGeracao::AliquotaMaior(int prFilial) {
  TTextoSQL w("select first 1 sum(B.BDVALOR), C.BDVALOR from OKA_EMP_TBLOCOPGER_FILIAL C join OKA_EMP_TBLOCOPGER_FILIAL "
              "B on B.BDCODEMP = C.BDCODEMP and B.BDCODPERIODO = C.BDCODPERIODO and B.BDREFERENCIA = C.BDREFERENCIA and "
              "B.BDORDENATVPREV = C.BDORDENATVPREV and B.BDCODEMPFILIAL = C.BDCODEMPFILIAL and B.BDCODQBLOCOP = "
              "C.BDCODQBLOCOP and B.BDCODCONFBLOCOP = C.BDCODCONFBLOCOP and B.BDREINF = C.BDREINF and B.BDNUMCAMPO = ");
  w << CampoBase() << " join OKA_BASE_TCONFBLOCOPQ Q on Q.BDCODQBLOCOP = C.BDCODQBLOCOP and Q.BDCODTIPO = 74 "
    << "where C.BDNUMCAMPO = " << CampoAliquota() << " and C.BDCODEMPFILIAL = " << prFilial << " and C.BDCODEMP = " << FEmp
    << " and C.BDCODPERIODO = " << cPeriodoMensal << " and C.BDREFERENCIA = " << FRef << " and C.BDCODCONFBLOCOP = "
    << FConf << " and C.BDREINF = " << Modo() << " group by C.BDVALOR order by 1 desc";
  const auto r = FCon.ConsultaSQL(w.Texto());
  if (r.empty() || r[0][1].IsNull()) return Currency(0);
  const Currency a = r[0][1].AsCurrency();
  return a > Currency(0) ? a : Currency(0);
}

// The 95 % rule: the CPRB is due on the whole gross revenue, so the branch's revenue outside the
// activities becomes one more activity (revenue, exclusions and additions, base, rate, contribution)
// with a nature line of its own.
// False when the branch has no revenue outside its activities: nothing more for it.
bool TGeracao::Regra95(int prFilial, int prQuadro, Currency prFat, Currency prAtv, Currency prSer, Currency prInd) {
  if (prFilial == FEmp)
    FRes.Avisos.push_back("Empresa: " + std::to_string(FEmp) + " ref.: " + Mes() +
                          ". A receita tributada é maior que 95% e portanto a CPRB será calculada sobre a receita "
                          "bruta total conforme Lei 12.715 Art. 55.");
  int wCodPrev = prInd >= prSer ? 840 : 1337;
  std::string wClasse = "99999999";
  int wQuadro = prQuadro;
  Currency wAliq;
  if (prQuadro == 4 && prFilial != FEmp) {
    wAliq = AliquotaMaior(FEmp);
    wQuadro = 5;
  } else {
    wAliq = AliquotaMaior(prFilial);
  }
  if (wAliq > Currency(0)) {
    const std::string wCodigo = CodigoAtividadeAliquota(wAliq, FRef);
    for (const TAtividadeTabela& a : FTabela) {
      if (a.Codigo != wCodigo) continue;
      if (FRef < DateToRef(a.Ini)) break;
      if (a.TemFim && DateToRef(a.Fim) < FRef) continue;
      wCodPrev = a.Ordem;
      wClasse = a.Codigo;
      break;
    }
  }
  const Currency wFora = prFat - prAtv;
  if (wFora.IsZero()) return false;
  Currency wBc = wFora;
  std::vector<Currency> wCampos = {wFora};
  if (FModo == tmaReinf) {
    TTextoSQL r("select R.BDTIPOAJU, sum(coalesce(R.BDVALOR, 0)) from OKA_EMP_TLANAJU_R2060 R join "
                "OKA_BASE_TTABATVCONPREV ATV on R.BDORDENATVPREV = ATV.BDORDENATVPREV where R.BDCODEMP = ");
    r << prFilial << " and R.BDREFERENCIA = " << FRef;
    if (wCodPrev == 1337 || wCodPrev == 840) {
      r << " and R.BDORDENATVPREV = " << wCodPrev;
    } else {
      r << " and ATV.BDCODIGOATVPREV = ";
      r.Literal(wClasse);
    }
    r << " group by R.BDTIPOAJU";
    Currency wExc, wAdi;
    for (const auto& x : FCon.ConsultaSQL(r.Texto())) {
      if (x[0].AsInt64Def() == 0) wExc = x[1].AsCurrency();
      if (x[0].AsInt64Def() == 1) wAdi = x[1].AsCurrency();
    }
    wBc = wBc + wAdi - wExc;
    if (wBc < Currency(0)) wBc = Currency(0);
    wCampos.push_back(wExc);
    wCampos.push_back(wAdi);
  } else {
    wCampos.push_back(Currency(0));
  }
  const Currency wContrib = wAliq > Currency(0) ? wAliq / Currency(100) * wBc : Currency(0);
  wCampos.insert(wCampos.end(), {wBc, wAliq, wContrib});
  for (size_t i = 0; i < wCampos.size(); ++i) {
    TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_FILIAL (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDENATVPREV, "
                "BDCODEMPFILIAL, BDCODQBLOCOP, BDNUMCAMPO, BDVALOR, BDCODCONFBLOCOP, BDREINF) values (");
    w << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << wCodPrev << ", " << prFilial << ", " << wQuadro << ", "
      << static_cast<int>(i + 1) << ", " << wCampos[i] << ", " << FConf << ", " << Modo() << ")";
    FAdiados.push_back(w);
  }
  std::string wCodAtv = wClasse;
  for (const TAtividadeTabela& a : FTabela)
    if (a.Ordem == wCodPrev) wCodAtv = a.Codigo;
  if (TNumeric_KVT::GetArredonda(wFora, 2) > Currency(0)) {
    TTextoSQL c("insert into OKA_EMP_TBLOCOPGER_CFOP (BDCODEMP, BDCODMATRIZ, BDCODPERIODO, BDREFERENCIA, BDORDEM, BDNCM, "
                "BDCODNAT, BDVALOR01, BDVALOR02, BDVALOR03, BDALIQ, BDVALOR04, BDCODCONFBLOCOP, BDREINF) values (");
    c << prFilial << ", " << FEmp << ", " << cPeriodoMensal << ", " << FRef
      << ", coalesce((select max(X.BDORDEM) from OKA_EMP_TBLOCOPGER_CFOP X where X.BDCODEMP = " << prFilial
      << " and X.BDCODMATRIZ = " << FEmp << " and X.BDCODPERIODO = " << cPeriodoMensal << " and X.BDREFERENCIA = " << FRef
      << " and X.BDREINF = " << Modo() << "), 0) + 1, ";
    c.Literal(wCodAtv);
    c << ", null, " << wFora << ", 0, " << wFora << ", " << wAliq << ", " << wContrib << ", " << FConf << ", " << Modo()
      << ")";
    FAdiados.push_back(c);
  }
  // The payroll's base of the rest of the revenue, at its revenue code and rate.
  const TAtividadeTabela* a = nullptr;
  for (const TAtividadeTabela& x : FTabela)
    if (x.Ordem == wCodPrev) a = &x;
  TTextoSQL r("insert into HDW_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDCODREC, BDPERC, BDBASE, BDCODCONFBLOCOP) values (");
  r << FEmp << ", " << FRef << ", " << FChaveFolha++ << ", ";
  if (a && a->CodRec > 0)
    r << a->CodRec;
  else
    r << "null";
  r << ", " << (!a || wCodAtv == "99999999" ? wAliq : a->Aliquota) << ", " << wFora << ", " << FConf << ")";
  FAdiados.push_back(r);
  return true;
}

// The branch's revenue without an activity, outside the CPRB, unless its nature is already a line
// outside the CPRB.
void TGeracao::ListaSemAtividades(int prFilial) {
  for (size_t i = 0; i < FListaSemAtv.size(); ++i) {
    const TDetalhe& d = FListaSemAtv[i];
    if (d.Filial != prFilial) continue;
    if (std::any_of(FListaCONT.begin(), FListaCONT.end(), [&](const TDetalhe& x) { return x.Nat == d.Nat; })) continue;
    TTextoSQL w("insert into OKA_EMP_TBLOCOPGER_NCONT (BDCODMATRIZ, BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDORDEM, "
                "BDCODNAT, BDNCM, BDVALOR01, BDVALOR02, BDVALOR03, BDALIQ, BDVALOR04, BDCODCONFBLOCOP, BDREINF) values (");
    w << FEmp << ", " << prFilial << ", " << cPeriodoMensal << ", " << FRef << ", "
      << static_cast<int64_t>(FListaCONT.size() + 1 + i) << ", ";
    const std::string n = Digitos(d.Nat);
    if (n.empty() || n.size() > 18)
      w << "null";
    else
      w << std::stoll(n);
    w << ", ";
    w.Literal(d.NCM);
    w << ", " << d.V1 << ", 0, 0, 0, 0, " << FConf << ", " << Modo() << ")";
    FAdiados.push_back(w);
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
                "BDVALOR, BDCODCONFBLOCOP, BDREINF) values (");
    i << FEmp << ", " << cPeriodoMensal << ", " << FRef << ", " << q << ", " << c << ", " << v << ", " << FConf << ", "
      << Modo() << ")";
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
  VerificaFolhaManual();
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
  CarregaComercio();
  CarregaCNAE();
  AtividadesCNAE();
  Descobre();
  {
    TTextoSQL f("select coalesce(BDINTEGRARFOLHA, 0) from OKA_BASE_TCONFBLOCOP where BDCODCONFBLOCOP = ");
    f << FConf;
    FIntegrarFolha = static_cast<int>(FCon.ValorSQL(f.Texto()).AsInt64Def());
    FCampoFolha = FIntegrarFolha == 0 ? 1 : CampoBase();
  }
  FSaidas = Movimento(false);
  for (TMovimento& m : FSaidas)
    if (m.NCM > 0) m.NCM = NCMEfetivo(m.Filial, m.NCM);
  NaoContribuintes();
  CalculaAtividades();
  ValoresDetalhe();
  GravaDetalhe();
  for (const TTextoSQL& f : FFolha) Exec(f);
  OutrosQuadros();
  Percentuais();
  return FRes;
}

}  // namespace uGeracaoCPRB_

void RegistraFuncoesFormulaBlocoP() {
  using namespace uGeracaoCPRB_;
  // The engine's document functions (VLS, VCS...) of the revenue formula FAT() stands for.
  TParserFormulaKVT::RegistraFuncoes();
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
  // The formulas of the run (VALFATATV) read the rows of its own mode.
  struct TModoEmCurso {
    explicit TModoEmCurso(TTipoModApuracao prModo) { uGeracaoCPRB_::gModoEmCurso = prModo; }
    ~TModoEmCurso() { uGeracaoCPRB_::gModoEmCurso = tmaBlocoP; }
  } wModo(prModo);
  TResultadoCPRB w = g.Executa();
  wTransacao.Commit();
  return w;
}

std::string CodigoAtividadeAliquota(Currency prAliquota, int prReferencia) {
  double w = prAliquota.ToDouble();
  if (prReferencia >= 202501 && prReferencia <= 202512)
    w = TNumeric_KVT::GetArredonda(w * 0.25 + w, 2);
  else if (prReferencia >= 202601 && prReferencia <= 202612)
    w = TNumeric_KVT::GetArredonda(w * 1.6666666666666667, 2);
  else if (prReferencia > 202700 && prReferencia <= 202712)
    w = TNumeric_KVT::GetArredonda(w * 2.5, 2);
  else if (prReferencia >= 202801)
    w = 0;
  std::string d = uGeracaoCPRB_::Digitos(Currency(w).ToString());
  while (d.size() < 2) d += '0';
  d.resize(2);
  return "9999" + std::string(2, '0') + d;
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

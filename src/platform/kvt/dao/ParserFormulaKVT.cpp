#include "platform/kvt/dao/ParserFormulaKVT.h"

#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>

namespace escrita {

namespace ParserFormulaKVT_ {

// The item columns the module's per-nature functions sum.
const char* const cColunasItemNatureza[] = {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS"};

// "dd/mm/yyyy" of the context as a date (0 when empty or malformed).
TDateTime DataContexto(const std::string& prTexto) {
  TDateTime w;
  if (prTexto.size() != 10 ||
      !TryEncodeDate(StrToIntDef(prTexto.substr(6, 4), 0), StrToIntDef(prTexto.substr(3, 2), 0),
                     StrToIntDef(prTexto.substr(0, 2), 0), w))
    return TDateTime();
  return w;
}

// The items of the company's exits (entries) dated in the period, not cancelled, with a nature: the
// "from ... where ..." every function over the documents' items shares (M the document, I the item).
// Entries by their entry date, else their issue date; exits by prDataSaida: their exit date, else
// their issue date (the per-nature rows), or their issue date (the book of exits).
enum class TDataSaida { SaidaOuEmissao, Emissao };
void ItensDoPeriodo(TTextoSQL& w, bool prEntrada, TDataSaida prDataSaida, TDateTime prIni, TDateTime prFim,
                    int prEmpresa) {
  if (prEntrada)
    w << "OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "where coalesce(M.BDDATAENTRADAENT, M.BDDATAEMISSAO) between ";
  else if (prDataSaida == TDataSaida::SaidaOuEmissao)
    w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "where coalesce(M.BDDATASAIDA, M.BDDATAEMISSAO) between ";
  else
    w << "OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) "
         "where M.BDDATAEMISSAO between ";
  w.Data(prIni);
  w << " and ";
  w.Data(prFim);
  w << " and M.BDCODEMP = " << prEmpresa << " and M.BDDATACANC is null and I.BDCODNAT is not null";
}

// The condition leaving out the items of the engine's excluded CFOPs (nothing without an engine or
// without excluded CFOPs).
void SemCFOPsExcluidos(TTextoSQL& w, const TContextoFormula& prContexto) {
  if (!prContexto.Parser || prContexto.Parser->GetCFOPsExcluidos().empty()) return;
  w << " and substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) not in (";
  const std::vector<int>& c = prContexto.Parser->GetCFOPsExcluidos();
  for (size_t i = 0; i < c.size(); ++i) {
    if (i) w << ", ";
    w.Literal(std::to_string(c[i]));
  }
  w << ")";
}

// NATENT('column') / NATSAI('column'): the column of the entry (exit) items of the company's
// documents dated in the period (entry or exit date, else issue date), not cancelled, summed per
// nature, under the reference being evaluated.
TFuncaoFormulaNatureza ItensPorNatureza(bool prEntrada) {
  return [prEntrada](const std::vector<Variant>& prArgs, const TContextoFormula& prContexto) {
    const std::string wNome = prEntrada ? "NATENT" : "NATSAI";
    if (prArgs.size() != 1 || prArgs[0].TextPtr() == nullptr)
      throw Exception("Fórmula inválida: " + wNome + " recebe o nome de uma coluna dos itens.");
    std::string wColuna = UpperCase(Trim(*prArgs[0].TextPtr()));
    bool wValida = false;
    for (const char* c : cColunasItemNatureza) wValida = wValida || wColuna == c;
    if (!wValida) throw Exception("Fórmula inválida: coluna " + wColuna + " desconhecida em " + wNome + ".");
    const TDateTime wIni = DataContexto(prContexto.DataIni), wFim = DataContexto(prContexto.DataFim);
    if (wIni.IsEmpty() || wFim.IsEmpty()) throw Exception("Fórmula inválida: " + wNome + " sem o período da apuração.");
    TTextoSQL w("select M.BDCODEMP, cast(");
    w << StrToIntDef(prContexto.Referencia, 0) << " as integer) as BDREFLAN, cast(I.BDCODNAT as integer) as BDCODNAT, "
      << "sum(coalesce(I.";
    w.Identificador(wColuna) << ", 0)) as BDVALOR from ";
    ItensDoPeriodo(w, prEntrada, TDataSaida::SaidaOuEmissao, wIni, wFim, prContexto.Empresa);
    SemCFOPsExcluidos(w, prContexto);
    w << " group by 1, 2, 3 order by 3";
    return w;
  };
}

// The days a document function sums: the reference being evaluated (YYYYMM), else the period's
// days (a worksheet of several months evaluates its formulas month by month and adds them up). A
// daily period (kind 12) keeps, of the reference's month, the days of the period: a run from the
// 15th counts its first month from the 15th. An empty range (prIni > prFim) counts nothing.
constexpr int cPeriodoDiario = 12;
void MesDoContexto(const TContextoFormula& prContexto, const std::string& prNome, TDateTime& prIni, TDateTime& prFim) {
  const std::string& r = prContexto.Referencia;
  const int wRef = r.size() == 6 ? StrToIntDef(r, 0) : 0;
  const TDateTime wIni = DataContexto(prContexto.DataIni), wFim = DataContexto(prContexto.DataFim);
  if (wRef / 100 >= 1900 && wRef % 100 >= 1 && wRef % 100 <= 12) {
    prIni = RefToFirstDay(wRef);
    prFim = RefToLastDay(wRef);
    if (prContexto.PerApu == cPeriodoDiario && !wIni.IsEmpty() && !wFim.IsEmpty()) {
      if (wIni > prIni) prIni = wIni;
      if (wFim < prFim) prFim = wFim;
    }
    return;
  }
  prIni = wIni;
  prFim = wFim;
  if (prIni.IsEmpty() || prFim.IsEmpty()) throw Exception("Fórmula inválida: " + prNome + " sem o mês da apuração.");
}

// The codes of a document function's call, as quoted texts: natures by their digits (5101, '5.101'),
// document models as the models' table writes them ('55', '1B'; a number keeps two digits: 1 is '01').
std::vector<std::string> CodigosDaChamada(const std::vector<Variant>& prArgs, const std::string& prNome,
                                          bool prModelos) {
  const std::string wErro = "Fórmula inválida: " + prNome +
                            (prModelos ? " recebe os modelos de documento (55, '1B')."
                                       : " recebe códigos de natureza de operação (5101, 5102).");
  std::vector<std::string> w;
  for (const Variant& a : prArgs) {
    std::string c;
    if (prModelos && a.TextPtr() != nullptr) {
      c = UpperCase(Trim(*a.TextPtr()));
    } else {
      for (char x : a.AsStringDef())
        if (x >= '0' && x <= '9') c += x;
      if (prModelos && c.size() == 1) c = "0" + c;
    }
    if (c.empty()) throw Exception(wErro);
    w.push_back(c);
  }
  if (w.empty()) throw Exception(wErro);
  return w;
}

// The company codes a run's company filter keeps: the filters the program builds over BDCODEMP
// ("BDCODEMP in (1, 2)", "(BDCODEMP in (1)) or (BDCODEMP in (3))", "BDCODEMP = 1", "(BDCODEMP between
// 1 and 1) or ...", "1 = 0" for none). Any other text raises Exception (nothing is counted unfiltered).
std::vector<int> EmpresasDoFiltro(const std::string& prFiltro) {
  std::vector<std::string> t;
  for (size_t i = 0; i < prFiltro.size();) {
    const unsigned char c = static_cast<unsigned char>(prFiltro[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_' || c == '.') {
      size_t j = i;
      while (j < prFiltro.size() && (std::isalnum(static_cast<unsigned char>(prFiltro[j])) || prFiltro[j] == '_' ||
                                     prFiltro[j] == '.'))
        ++j;
      t.push_back(UpperCase(prFiltro.substr(i, j - i)));
      i = j;
    } else {
      t.push_back(std::string(1, prFiltro[i]));
      ++i;
    }
  }
  const auto Numero = [](const std::string& x, int& n) {
    if (x.empty() || x.size() > 9 || x.find_first_not_of("0123456789") != std::string::npos) return false;
    n = std::stoi(x);
    return true;
  };
  const auto Coluna = [](const std::string& x) {
    return x == "BDCODEMP" || (x.size() > 9 && x.compare(x.size() - 9, 9, ".BDCODEMP") == 0);
  };
  std::vector<int> w;
  bool wOk = true;
  int a = 0, b = 0;
  for (size_t i = 0; wOk && i < t.size();) {
    if (t[i] == "(" || t[i] == ")" || t[i] == "OR") {
      ++i;
    } else if (i + 2 < t.size() && t[i] == "1" && t[i + 1] == "=" && t[i + 2] == "0") {
      i += 3;
    } else if (Coluna(t[i]) && i + 2 < t.size() && t[i + 1] == "=" && Numero(t[i + 2], a)) {
      w.push_back(a);
      i += 3;
    } else if (Coluna(t[i]) && i + 4 < t.size() && t[i + 1] == "BETWEEN" && Numero(t[i + 2], a) &&
               t[i + 3] == "AND" && Numero(t[i + 4], b) && b - a < 100000) {
      for (int n = a; n <= b; ++n) w.push_back(n);
      i += 5;
    } else if (Coluna(t[i]) && i + 2 < t.size() && t[i + 1] == "IN" && t[i + 2] == "(") {
      i += 3;
      for (bool wPrimeiro = true;; wPrimeiro = false) {
        if (i < t.size() && t[i] == ")" && !wPrimeiro) {
          ++i;
          break;
        }
        if (!wPrimeiro) {
          if (i >= t.size() || t[i] != ",") {
            wOk = false;
            break;
          }
          ++i;
        }
        if (i >= t.size() || !Numero(t[i], a)) {
          wOk = false;
          break;
        }
        w.push_back(a);
        ++i;
      }
    } else {
      wOk = false;
    }
  }
  if (!wOk) throw Exception("Fórmula inválida: filtro de empresas não reconhecido pelas funções dos documentos.");
  std::sort(w.begin(), w.end());
  w.erase(std::unique(w.begin(), w.end()), w.end());
  return w;
}

// The companies a document function counts for the company evaluated (alias M): the company, and
// with the engine's head-office mode its branches too; of these, with the run's company filter (a
// condition over BDCODEMP the program builds), only the companies the filter keeps.
void EmpresasDaFuncao(TTextoSQL& w, TTextoSQL::TTrecho prColuna, const TContextoFormula& prContexto) {
  if (prContexto.Parser && prContexto.Parser->GetMatrizFilial())
    w << "(" << prColuna << " = " << prContexto.Empresa << " or " << prColuna
      << " in (select E.BDCODEMP from TEMPRESAS E where E.BDCODMATRIZ = " << prContexto.Empresa << "))";
  else
    w << prColuna << " = " << prContexto.Empresa;
  if (Trim(prContexto.WhereEmp).empty()) return;
  const std::vector<int> wFiltro = EmpresasDoFiltro(prContexto.WhereEmp);
  if (wFiltro.empty()) {
    w << " and 1 = 0";
    return;
  }
  w << " and " << prColuna << " in (";
  for (size_t i = 0; i < wFiltro.size(); ++i) {
    if (i) w << ", ";
    w << wFiltro[i];
  }
  w << ")";
}

// The engine's state filter on document M (an exit's city, else its party's; an entry's party's).
void NoEstadoDaFuncao(TTextoSQL& w, bool prEntrada, const TContextoFormula& prContexto) {
  if (!prContexto.Parser || Trim(prContexto.Parser->GetSiglaUFFiltro()).empty()) return;
  w << " and (select U.BDSIGLAUF from TCIDADE C join TUF U on (U.BDCODUF = C.BDCODUF) where C.BDCODCID = ";
  if (prEntrada)
    w << "(select P.BDCODCID from TTERCEIRO P where P.BDCODTER = M.BDCODTER)";
  else
    w << "coalesce(M.BDCODCID, (select P.BDCODCID from TTERCEIRO P where P.BDCODTER = M.BDCODTER))";
  w << ") = ";
  w.Literal(UpperCase(Trim(prContexto.Parser->GetSiglaUFFiltro())));
}

// The documents that count: not cancelled, denied or voided (M).
void DocumentoConta(TTextoSQL& w) {
  w << " and M.BDDATACANC is null and coalesce(M.BDCODSITNF, 0) not in (";
  const std::vector<int>& c = TVerificaoNotasCanceladas::GetCodCanceladas();
  for (size_t i = 0; i < c.size(); ++i) {
    if (i) w << ", ";
    w << c[i];
  }
  w << ")";
}

void ListaCodigos(TTextoSQL& w, const std::vector<std::string>& prCodigos) {
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i) w << ", ";
    w.Literal(prCodigos[i]);
  }
}

}  // namespace ParserFormulaKVT_

struct TParserFormulaKVT::TLeituraAntecipada {
  std::vector<int> Empresas;  // in ascending order
  TDateTime Ini, Fim;         // the first day of the first month, the last day of the last
  struct TLinha {
    std::string Natureza;  // the first four characters of the nature
    int Modelo;            // the document's model (-1: none)
    Currency Valor;
  };
  // Per grouped statement: the rows of each company and month (YYYYMM).
  std::map<std::string, std::map<std::pair<int, int>, std::vector<TLinha>>> Lidos;
  bool ModelosLidos = false;
  std::map<std::string, std::vector<int>> Modelos;  // BDMODELOSTR -> BDMODELO
  bool FiliaisLidas = false;
  std::map<int, std::vector<int>> Filiais;  // head office -> its branches
};

void TParserFormulaKVT::SetLeituraAntecipada(std::vector<int> prEmpresas, TDateTime prIni, TDateTime prFim) {
  FLeitura.reset();
  if (prEmpresas.empty() || prIni.IsEmpty() || prFim.IsEmpty() || prIni > prFim) return;
  auto w = std::make_shared<TLeituraAntecipada>();
  std::sort(prEmpresas.begin(), prEmpresas.end());
  prEmpresas.erase(std::unique(prEmpresas.begin(), prEmpresas.end()), prEmpresas.end());
  w->Empresas = std::move(prEmpresas);
  w->Ini = RefToFirstDay(DateToRef(prIni));
  w->Fim = RefToLastDay(DateToRef(prFim));
  FLeitura = std::move(w);
}

namespace ParserFormulaKVT_ {

// The statement of a document function. Without prGrupo: the sum of the company's items (and
// payments) of [prIni, prFim] under the codes. With prGrupo: per company of prGrupo, month (YYYYMM),
// first four characters of the nature and model, the sum of every item (and payment) of the period,
// whatever its nature or model, under the same conditions otherwise.
TTextoSQL SQLValorContabil(bool prEntrada, bool prMenosIPI, bool prModelos, const std::vector<std::string>& prCodigos,
                           TDateTime prIni, TDateTime prFim, const TContextoFormula& prContexto,
                           const std::vector<int>* prGrupo) {
  const auto Empresas = [&](TTextoSQL& w, TTextoSQL::TTrecho prColuna) {
    if (!prGrupo) {
      EmpresasDaFuncao(w, prColuna, prContexto);
      return;
    }
    w << prColuna << " in (";
    for (size_t i = 0; i < prGrupo->size(); ++i) {
      if (i) w << ", ";
      w << (*prGrupo)[i];
    }
    w << ")";
  };
  const auto Codigos = [&](TTextoSQL& w, TTextoSQL::TTrecho prNatureza) {
    if (prGrupo) return;
    if (prModelos)
      w << " and M.BDMODELO in (select T.BDMODELO from OKA_BASE_TTABMODELOLAN T where T.BDMODELOSTR in (";
    else
      w << " and " << prNatureza << " in (";
    ListaCodigos(w, prCodigos);
    if (prModelos) w << ")";
    w << ")";
  };
  TTextoSQL w(prGrupo ? TTextoSQL("select X.E, X.R, X.N, X.D, sum(X.V) from (select M.BDCODEMP E, ")
                      : TTextoSQL("select sum(X.V) from (select "));
  if (prGrupo) {
    if (prEntrada)
      w << "extract(year from coalesce(M.BDDATAENTRADAENT, M.BDDATAEMISSAO)) * 100 + extract(month from "
           "coalesce(M.BDDATAENTRADAENT, M.BDDATAEMISSAO)) R, ";
    else
      w << "extract(year from M.BDDATAEMISSAO) * 100 + extract(month from M.BDDATAEMISSAO) R, ";
    w << "substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4) N, coalesce(M.BDMODELO, -1) D, ";
  }
  w << "coalesce(I.BDVLRCONTAB, 0)";
  if (prMenosIPI) w << " - coalesce(I.BDVLRIPI, 0)";
  if (prEntrada)
    w << " V from OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = "
         "M.BDCHAVE) where coalesce(M.BDDATAENTRADAENT, M.BDDATAEMISSAO) between ";
  else
    w << " V from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = "
         "M.BDCHAVE) where M.BDDATAEMISSAO between ";
  w.Data(prIni);
  w << " and ";
  w.Data(prFim);
  w << " and ";
  Empresas(w, "M.BDCODEMP");
  DocumentoConta(w);
  w << " and I.BDCODNAT is not null";
  SemCFOPsExcluidos(w, prContexto);
  NoEstadoDaFuncao(w, prEntrada, prContexto);
  if (!prEntrada)
    w << " and (" << TParserFormulaKVT::SQLTipoApuracaoSaida("M") << " = 0 or coalesce(M.BDCONDPGTO, -1) = 0)";
  Codigos(w, "substring(cast(I.BDCODNAT as varchar(12)) from 1 for 4)");
  if (!prEntrada) {
    // A cash sale counted by its items above is not counted again by a payment.
    w << " union all select ";
    if (prGrupo)
      w << "P.BDCODEMP, extract(year from P.BDDATAPGTOPAR) * 100 + extract(month from P.BDDATAPGTOPAR), "
           "substring(cast(P.BDCODNAT as varchar(12)) from 1 for 4), coalesce(M.BDMODELO, -1), ";
    w << TParserFormulaKVT::SQLValorRecebidoParcela("P")
      << " V from OKA_EMP_TMOVSAIPARPGTO P join OKA_EMP_TMOVSAI M on (M.BDCODEMP = P.BDCODEMP and M.BDCHAVE = "
         "P.BDCHAVE) where P.BDDATAPGTOPAR between ";
    w.Data(prIni);
    w << " and ";
    w.Data(prFim);
    w << " and ";
    Empresas(w, "P.BDCODEMP");
    DocumentoConta(w);
    w << " and " << TParserFormulaKVT::SQLTipoApuracaoSaida("M") << " = 1 and coalesce(M.BDCONDPGTO, -1) <> 0";
    NoEstadoDaFuncao(w, false, prContexto);
    Codigos(w, "substring(cast(P.BDCODNAT as varchar(12)) from 1 for 4)");
  }
  w << ") X";
  if (prGrupo) w << " group by 1, 2, 3, 4";
  return w;
}

// The value of a document function from the documents read ahead, when they hold the company and
// month evaluated (a whole month; in head-office mode, the company and every branch of it); false
// when they do not.
bool ValorLidoAntes(bool prEntrada, bool prMenosIPI, bool prModelos, const std::vector<std::string>& prCodigos,
                    TDateTime prIni, TDateTime prFim, const TContextoFormula& prContexto, Currency& prValor) {
  TParserFormulaKVT::TLeituraAntecipada* l = prContexto.Parser ? prContexto.Parser->GetLeituraAntecipada() : nullptr;
  if (!l) return false;
  const int wRef = DateToRef(prIni);
  const auto Lida = [l](int prEmpresa) { return std::binary_search(l->Empresas.begin(), l->Empresas.end(), prEmpresa); };
  if (prIni != RefToFirstDay(wRef) || prFim != RefToLastDay(wRef) || prIni < l->Ini || prFim > l->Fim ||
      !Lida(prContexto.Empresa))
    return false;
  // The companies counted, as EmpresasDaFuncao has them.
  std::vector<int> wContadas{prContexto.Empresa};
  if (prContexto.Parser->GetMatrizFilial()) {
    if (!l->FiliaisLidas) {
      TConexaoBanco::Atual().PercorreSQL(
          "select BDCODMATRIZ, BDCODEMP from TEMPRESAS where BDCODMATRIZ is not null and BDCODMATRIZ <> BDCODEMP",
          [l](const std::vector<Variant>& r) {
            l->Filiais[static_cast<int>(r[0].AsInt64Def())].push_back(static_cast<int>(r[1].AsInt64Def()));
          });
      l->FiliaisLidas = true;
    }
    if (auto f = l->Filiais.find(prContexto.Empresa); f != l->Filiais.end())
      for (int b : f->second) {
        if (!Lida(b)) return false;
        wContadas.push_back(b);
      }
  }
  prValor = Currency(0);
  if (!Trim(prContexto.WhereEmp).empty()) {
    const std::vector<int> f = EmpresasDoFiltro(prContexto.WhereEmp);
    std::erase_if(wContadas, [&f](int e) { return !std::binary_search(f.begin(), f.end(), e); });
  }
  if (wContadas.empty()) return true;
  const TTextoSQL wSQL =
      SQLValorContabil(prEntrada, prMenosIPI, false, prCodigos, l->Ini, l->Fim, prContexto, &l->Empresas);
  auto it = l->Lidos.find(wSQL.Texto());
  if (it == l->Lidos.end()) {
    auto& g = l->Lidos[wSQL.Texto()];
    TConexaoBanco::Atual().PercorreSQL(wSQL.Texto(), [&g](const std::vector<Variant>& r) {
      if (r[4].IsNull()) return;
      g[{static_cast<int>(r[0].AsInt64Def()), static_cast<int>(r[1].AsInt64Def())}].push_back(
          {Trim(r[2].AsStringDef()), static_cast<int>(r[3].AsInt64Def()), r[4].AsCurrency()});
    });
    it = l->Lidos.find(wSQL.Texto());
  }
  std::vector<int> wModelos;
  if (prModelos) {
    if (!l->ModelosLidos) {
      TConexaoBanco::Atual().PercorreSQL(
          "select T.BDMODELOSTR, T.BDMODELO from OKA_BASE_TTABMODELOLAN T where T.BDMODELO is not null",
          [l](const std::vector<Variant>& r) {
            l->Modelos[TrimRight(r[0].AsStringDef())].push_back(static_cast<int>(r[1].AsInt64Def()));
          });
      l->ModelosLidos = true;
    }
    for (const std::string& c : prCodigos)
      if (auto m = l->Modelos.find(c); m != l->Modelos.end())
        wModelos.insert(wModelos.end(), m->second.begin(), m->second.end());
  }
  for (int e : wContadas) {
    auto g = it->second.find({e, wRef});
    if (g == it->second.end()) continue;
    for (const auto& x : g->second) {
      const bool wConta = prModelos ? std::find(wModelos.begin(), wModelos.end(), x.Modelo) != wModelos.end()
                                    : std::find(prCodigos.begin(), prCodigos.end(), x.Natureza) != prCodigos.end();
      if (wConta) prValor = prValor + x.Valor;
    }
  }
  return true;
}

// VCS(natures...), VLS(natures...), VCE(natures...): the accounting value of the company's exit
// (VCE: entry) items of the month whose nature of operation begins with one of the four-digit codes,
// of documents that count (not cancelled, denied or voided); VLS less the items' IPI. VCSMOD(models...):
// the same of the exits whose document is of one of the models. The exits of a company on the cash
// basis count by what was received: an exit's items in its month only when it was a cash sale, and
// the payments of its installments made in the month (paid plus withheld) under their nature.
TFuncaoFormula ValorContabil(bool prEntrada, bool prMenosIPI, bool prModelos, const char* prNome) {
  return [=](const std::vector<Variant>& prArgs, const TContextoFormula& prContexto) -> Variant {
    const std::vector<std::string> wCodigos = CodigosDaChamada(prArgs, prNome, prModelos);
    TDateTime wIni, wFim;
    MesDoContexto(prContexto, prNome, wIni, wFim);
    if (wIni > wFim) return Variant(Currency(0));
    Currency wLido;
    if (ValorLidoAntes(prEntrada, prMenosIPI, prModelos, wCodigos, wIni, wFim, prContexto, wLido))
      return Variant(wLido);
    const TTextoSQL w = SQLValorContabil(prEntrada, prMenosIPI, prModelos, wCodigos, wIni, wFim, prContexto, nullptr);
    const Variant v = TConexaoBanco::Atual().ValorSQL(w.Texto());
    return Variant(v.IsNull() ? Currency(0) : v.AsCurrency());
  };
}

// Arredonda(x, n): x rounded to n places (TNumeric_KVT.GetArredonda).
Variant Arredonda(const std::vector<Variant>& prArgs, const TContextoFormula&) {
  if (prArgs.size() != 2 || prArgs[0].IsNull() || prArgs[1].IsNull())
    throw Exception("Fórmula inválida: Arredonda recebe um valor e o número de casas decimais.");
  return Variant(TNumeric_KVT::GetArredonda(prArgs[0].AsFloat(), static_cast<int>(prArgs[1].AsInt64Def())));
}

bool RegistraFuncoesModulo() {
  TRegistroFuncoesFormula::Registra("Arredonda", Arredonda);
  TParserFormulaKVT::RegistraFuncaoNatureza("NATENT", ItensPorNatureza(true));
  TParserFormulaKVT::RegistraFuncaoNatureza("NATSAI", ItensPorNatureza(false));
  TRegistroFuncoesFormula::Registra("VCS", ValorContabil(false, false, false, "VCS"));
  TRegistroFuncoesFormula::Registra("VLS", ValorContabil(false, true, false, "VLS"));
  TRegistroFuncoesFormula::Registra("VCE", ValorContabil(true, false, false, "VCE"));
  TRegistroFuncoesFormula::Registra("VCSMOD", ValorContabil(false, false, true, "VCSMOD"));
  return true;
}

}  // namespace ParserFormulaKVT_

TTextoSQL TParserFormulaKVT::SQLTipoApuracaoSaida(std::string_view prAlias) {
  TTextoSQL w("coalesce((select first 1 G.BDTIPOAPURACAO from OKA_BASE_TEMPPARGER G where G.BDCODEMP = ");
  w.Identificador(std::string(prAlias) + ".BDCODEMP") << " and G.BDREFEMP <= ";
  w.Identificador(std::string(prAlias) + ".BDREFLAN") << " order by G.BDREFEMP desc), 0)";
  return w;
}

TTextoSQL TParserFormulaKVT::SQLValorRecebidoParcela(std::string_view prAlias) {
  const std::string a(prAlias);
  TTextoSQL w("coalesce(");
  w.Identificador(a + ".BDVALORPGTOPAR") << ", 0)";
  for (const char* c : {"PIS", "COFINS", "CSLL", "IRRF", "ISSQN", "INSS"}) {
    w << " + coalesce(";
    w.Identificador(a + ".BDVALORRET" + c) << ", 0)";
  }
  return w;
}

void TParserFormulaKVT::RegistraFuncoes() {
  static const bool wRegistradas = ParserFormulaKVT_::RegistraFuncoesModulo();
  (void)wRegistradas;
}

TParserFormulaKVT::TParserFormulaKVT(TComponent* prOwner) : TComponent(prOwner) {
  RegistraFuncoes();
  FDAOFormulas = TSQLMGR::CreateMgr(this);
  FDAOFormulasSec = TSQLMGR::CreateMgr(this);
  FDAOMultiLan = TSQLMGR::CreateMgr(this);
}

void TParserFormulaKVT::RegistraFuncaoNatureza(std::string_view prNome, TFuncaoFormulaNatureza prFuncao) {
  TRegistroFuncoesFormula::Registra(prNome, [prFuncao](const std::vector<Variant>& prArgs,
                                                       const TContextoFormula& prContexto) -> Variant {
    if (!prContexto.Parser) throw Exception("Função por natureza fora do motor de fórmulas.");
    prContexto.Parser->AbreMultiLan(prFuncao(prArgs, prContexto), "BDVALOR");
    Currency wTotal;
    TSQLMGR* wLinhas = prContexto.Parser->FDAOMultiLan;
    for (wLinhas->First(); !wLinhas->Eof(); wLinhas->Next())
      if (wLinhas->CampoInteiro("BDCODEMP") == prContexto.Empresa) wTotal += wLinhas->CampoMoeda("BDVALOR");
    wLinhas->First();
    return Variant(wTotal);
  });
}

void TParserFormulaKVT::AbreMultiLan(const TTextoSQL& prSQL, const std::string& prCampoRetorno) {
  FDAOMultiLan->CommandText(prSQL.Texto());
  FCampoRetornoFormula = prCampoRetorno;
}

bool TParserFormulaKVT::GetValorCampo(int prNumCampo, Variant& prValor) const {
  auto i = FValoresCampos.find(prNumCampo);
  if (i == FValoresCampos.end()) return false;
  prValor = i->second;
  return true;
}

void TParserFormulaKVT::Reset() {
  FValoresCampos.clear();
  FDAOMultiLan->Close();
  FCampoRetornoFormula.clear();
  FMensagemErroFormula.clear();
}

TParserFormulaKVT::~TParserFormulaKVT() = default;

void TParserFormulaKVT::SetCampoFormulaConfig(const std::string& prCampoFormula, const std::string& prCampoSequencial,
                                              const std::string& prCampoQuadro, const std::string& prTabelaQuadro,
                                              bool prFlag) {
  FCampoFormula = prCampoFormula;
  FCampoSequencial = prCampoSequencial;
  FCampoQuadro = prCampoQuadro;
  FTabelaQuadro = prTabelaQuadro;
  FFlagConfig = prFlag;
}

Variant TParserFormulaKVT::Execute(const std::string& prFormula, int prEmpresa, const std::string& prReferencia,
                                   const std::string& prDataIni, const std::string& prDataFim, int prPerApu,
                                   const std::string& prWhereEmp, const std::string& prComplemento) {
  // An empty formula is 0 and leaves the rows of the last per-nature formula where they are.
  if (Trim(prFormula).empty()) return Variant(0.0);
  TContextoFormula wContexto;
  wContexto.Empresa = prEmpresa;
  wContexto.Referencia = prReferencia;
  wContexto.DataIni = prDataIni;
  wContexto.DataFim = prDataFim;
  wContexto.PerApu = prPerApu;
  wContexto.WhereEmp = prWhereEmp;
  wContexto.Complemento = prComplemento;
  wContexto.Parser = this;
  if (FFlagConfig)
    wContexto.ValorCampo = [this](int prCampo) {
      Variant w;
      if (!GetValorCampo(prCampo, w))
        throw Exception("o campo " + std::to_string(prCampo) + " ainda não foi calculado.");
      return w;
    };
  FCampoRetornoFormula.clear();
  try {
    return AvaliaExpressaoFormula(prFormula, wContexto);
  } catch (const Exception& e) {
    if (FMensagemErroFormula.empty()) throw;
    throw Exception(FMensagemErroFormula + e.Message());
  }
}

}  // namespace escrita

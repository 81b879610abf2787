// "escrita produtos listar|alterar": the products of a company's registry as the EFD files name
// them (code, item type, genre, nature of revenue), and the change of those fields of one product;
// "escrita produtos conversao-cst": the conversion of the supplier's PIS/COFINS code into the
// company's on the product lines of an entry, listed or changed; "escrita produtos servico": a
// service the company provides or takes, by the code of its activity in the company's city, with
// its PIS/COFINS (what the imported service notes' items and their A170 rows take).

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace produtos {

int CodigoEmpresa(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty() || w.size() > 9 || w.find_first_not_of("0123456789") != std::string::npos || std::stoi(w) < 1)
    throw EUsoComando("Código de empresa inválido: \"" + prTexto + "\" (informe um número inteiro positivo).");
  return std::stoi(w);
}

// A code of fixed digits ("00", "101"), else the command line's refusal naming the option.
std::string Digitos(const TValoresOpcoes& prOpcoes, const char* prOpcao, size_t prTamanho, const char* prNome) {
  const std::string w = Trim(prOpcoes.at(prOpcao));
  if (w.size() != prTamanho || w.find_first_not_of("0123456789") != std::string::npos)
    throw EUsoComando(std::string(prNome) + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (use " +
                      std::to_string(prTamanho) + " dígitos em " + prOpcao + ").");
  return w;
}

void ConfereEmpresa(TConexaoBanco& prCon, int prEmp) {
  TTextoSQL w("select count(*) from TEMPRESAS where BDCODEMP = ");
  w << prEmp;
  if (prCon.ValorSQL(w.Texto()).AsInt64Def() == 0)
    throw Exception("Empresa inexistente: " + std::to_string(prEmp) + ". Use \"escrita empresa criar\".");
}

std::string Texto(const Variant& v) { return v.IsNull() ? std::string("-") : Trim(v.AsString()); }

int Listar(const TValoresOpcoes& prOpcoes) {
  const int wEmp = CodigoEmpresa(prOpcoes.at("--empresa"));
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresa(wCon, wEmp);
  // The registry's fields of the products as the EFD files write them: the item code (the exit
  // code when the product has one), item type, genre and nature of revenue.
  TTextoSQL w(
      "select V.BDCODPROD, coalesce(nullif(trim(V.BDCODSAIDA), ''), V.BDCODPROD), V.BDDESCPROD, T.BDTIPOITEMEXP, "
      "G.BDGENERO, N.BDNATREC from TCADPRO_VINC V "
      "left join TCADPRO P on (cast(P.BDCODPROD as varchar(60)) = V.BDCODPROD) "
      "left join TTIPO_SERVICO T on (T.BDTIPOSER = coalesce(V.BDCODTIPOSER, P.BDCODTIPOSER)) "
      "left join TGENEROPRO G on (G.BDCODGEN = coalesce(V.BDCODGEN, P.BDCODGEN)) "
      "left join OKA_BASE_TTAB_NATREC N on (N.BDCODNATREC = V.BDCODNATREC) where V.BDCODEMP = ");
  w << wEmp << " order by 2";
  const auto wLinhas = wCon.ConsultaSQL(w.Texto());
  std::cout << "Código|Tipo do item|Gênero|Natureza da receita|Descrição\n";
  for (const auto& l : wLinhas)
    std::cout << Texto(l[1]) << "|" << Texto(l[3]) << "|" << Texto(l[4]) << "|" << Texto(l[5]) << "|" << Texto(l[2])
              << "\n";
  std::cout << "Empresa " << wEmp << ": " << wLinhas.size() << " produto(s). Altere um com \"escrita produtos alterar "
            << "--empresa " << wEmp << " --codigo CÓDIGO --tipo-item NN\".\n";
  return 0;
}

// The key of an item type of register 0200 (00 to 10, 99).
int ChaveTipoItem(TConexaoBanco& prCon, const std::string& prTipo) {
  TTextoSQL t("select first 1 BDTIPOSER from TTIPO_SERVICO where trim(BDTIPOITEMEXP) = ");
  t.Literal(prTipo);
  t << " order by BDTIPOSER";
  const auto r = prCon.ConsultaSQL(t.Texto());
  if (r.empty()) throw Exception("Tipo do item " + prTipo + " não existe no registro 0200 (use 00 a 10 ou 99).");
  return static_cast<int>(r[0][0].AsInt64());
}

int Alterar(const TValoresOpcoes& prOpcoes) {
  const int wEmp = CodigoEmpresa(prOpcoes.at("--empresa"));
  const std::string wCodigo = Trim(prOpcoes.at("--codigo"));
  if (wCodigo.empty()) throw EUsoComando("Código do produto vazio: informe-o em --codigo.");
  std::optional<std::string> wTipo, wNatureza, wGenero;
  if (prOpcoes.count("--tipo-item")) wTipo = Digitos(prOpcoes, "--tipo-item", 2, "Tipo do item");
  if (prOpcoes.count("--natureza-receita"))
    wNatureza = Digitos(prOpcoes, "--natureza-receita", 3, "Natureza da receita");
  if (prOpcoes.count("--genero")) wGenero = Digitos(prOpcoes, "--genero", 2, "Gênero do item");
  if (!wTipo && !wNatureza && !wGenero)
    throw EUsoComando("Nada a alterar: informe --tipo-item, --natureza-receita ou --genero.");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresa(wCon, wEmp);
  // The product by the code the files write (the exit code), else by its registry code.
  TTextoSQL p("select V.BDCODPROD, (select first 1 trim(C.BDCSTPIS) from OKA_BASE_TTABCSTPIS C where C.BDCODCSTPIS = "
              "V.BDCODCSTPISSAI) from TCADPRO_VINC V where V.BDCODEMP = ");
  p << wEmp << " and (trim(V.BDCODSAIDA) = ";
  p.Literal(wCodigo);
  p << " or ((V.BDCODSAIDA is null or trim(V.BDCODSAIDA) = '') and V.BDCODPROD = ";
  p.Literal(wCodigo);
  p << "))";
  const auto wProdutos = wCon.ConsultaSQL(p.Texto());
  if (wProdutos.empty())
    throw Exception("Produto " + wCodigo + " não cadastrado na empresa " + std::to_string(wEmp) +
                    "; veja os códigos com \"escrita produtos listar --empresa " + std::to_string(wEmp) + "\".");
  if (wProdutos.size() > 1)
    throw Exception("Código " + wCodigo + " dado a " + std::to_string(wProdutos.size()) + " produtos da empresa " +
                    std::to_string(wEmp) + "; nada foi alterado.");
  const std::string wProduto = wProdutos[0][0].AsString();
  const std::string wCSTSaida = wProdutos[0][1].IsNull() ? std::string() : wProdutos[0][1].AsString();
  TEscopoTransacao wTransacao(wCon);
  TTextoSQL u("update TCADPRO_VINC set BDCODEMP = BDCODEMP");
  if (wTipo) u << ", BDCODTIPOSER = " << ChaveTipoItem(wCon, *wTipo);
  if (wGenero) u << ", BDCODGEN = " << ChaveGeneroItem(wCon, *wGenero);
  if (wNatureza) {
    // The nature of the table of the product's exit code when there is one (the same code names a
    // nature in each table of 4.3.10 to 4.3.17).
    TTextoSQL n("select first 1 BDCODNATREC from OKA_BASE_TTAB_NATREC where BDNATREC = ");
    n << std::stoi(*wNatureza) << " order by iif(trim(BDCST) = ";
    n.Literal(wCSTSaida);
    n << ", 0, 1), BDCODNATREC";
    const auto r = wCon.ConsultaSQL(n.Texto());
    if (r.empty())
      throw Exception("Natureza da receita " + *wNatureza + " não cadastrada (tabelas 4.3.10 a 4.3.17); nada foi alterado.");
    u << ", BDCODNATREC = " << static_cast<int>(r[0][0].AsInt64());
  }
  u << " where BDCODEMP = " << wEmp << " and BDCODPROD = ";
  u.Literal(wProduto);
  wCon.ExecSQL(u.Texto());
  wTransacao.Commit();
  std::cout << "Produto " << wCodigo << " da empresa " << wEmp << " alterado"
            << (wTipo ? ": tipo do item " + *wTipo : std::string())
            << (wGenero ? std::string(wTipo ? "," : ":") + " gênero " + *wGenero : std::string())
            << (wNatureza ? std::string(wTipo || wGenero ? "," : ":") + " natureza da receita " + *wNatureza
                          : std::string())
            << ". Apure de novo os meses com \"escrita apurar pis-cofins\" e exporte-os.\n";
  return 0;
}

// The conversion tables of the supplier's code into the company's, one per tax, with the CST
// registry whose keys they pair.
struct TConversaoCST {
  const char* Nome;
  const char* Tabela;
  const char* Registro;
  const char* Chave;
  const char* Codigo;
  const char* Saida;
  const char* Entrada;
};
constexpr TConversaoCST cConversoes[] = {
    {"PIS", "OKA_BASE_TCSTPISCORENTSAI", "OKA_BASE_TTABCSTPIS", "BDCODCSTPIS", "BDCSTPIS", "BDCODCSTPISSAI",
     "BDCODCSTPISENT"},
    {"Cofins", "OKA_BASE_TCSTCOFCORENTSAI", "OKA_BASE_TTABCSTCOF", "BDCODCSTCOF", "BDCSTCOF", "BDCODCSTCOFSAI",
     "BDCODCSTCOFENT"}};

// The key of a code in the tax's CST registry, 0 when the registry lacks it.
int ChaveCST(TConexaoBanco& prCon, const TConversaoCST& prTab, const std::string& prCST) {
  TTextoSQL w("select first 1 ");
  w.Identificador(prTab.Chave);
  w << " from ";
  w.Identificador(prTab.Registro);
  w << " where trim(";
  w.Identificador(prTab.Codigo);
  w << ") = ";
  w.Literal(prCST);
  w << " order by 1";
  const auto r = prCon.ConsultaSQL(w.Texto());
  return r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64());
}

// Without --saida and --entrada, the conversion as it stands (tax, supplier's code, company's
// code); with both, the supplier's exit code (01 to 49) becomes the entry code given (50 to 99) for
// both taxes, or for the one --tributo names. Entries imported later take it; those already stored
// keep their codes.
int ConversaoCST(const TValoresOpcoes& prOpcoes) {
  const bool wTemSaida = prOpcoes.count("--saida") > 0, wTemEntrada = prOpcoes.count("--entrada") > 0;
  if (wTemSaida != wTemEntrada)
    throw EUsoComando("Informe --saida e --entrada juntas (o CST do fornecedor e o da entrada da empresa), ou nenhuma "
                      "para ver a conversão.");
  std::vector<const TConversaoCST*> wTabelas;
  const std::string wTributo = prOpcoes.count("--tributo") ? LowerCase(Trim(prOpcoes.at("--tributo"))) : "ambos";
  for (const TConversaoCST& t : cConversoes)
    if (wTributo == "ambos" || wTributo == LowerCase(t.Nome)) wTabelas.push_back(&t);
  if (wTabelas.empty())
    throw EUsoComando("Tributo inválido: \"" + prOpcoes.at("--tributo") + "\" (use pis, cofins ou ambos).");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  if (!wTemSaida) {
    std::cout << "Tributo|CST do fornecedor|CST da entrada\n";
    size_t wQtde = 0;
    for (const TConversaoCST* t : wTabelas) {
      TTextoSQL w("select trim(s.");
      w.Identificador(t->Codigo);
      w << "), trim(e.";
      w.Identificador(t->Codigo);
      w << ") from ";
      w.Identificador(t->Tabela);
      w << " c join ";
      w.Identificador(t->Registro);
      w << " s on (s.";
      w.Identificador(t->Chave);
      w << " = c.";
      w.Identificador(t->Saida);
      w << ") join ";
      w.Identificador(t->Registro);
      w << " e on (e.";
      w.Identificador(t->Chave);
      w << " = c.";
      w.Identificador(t->Entrada);
      w << ") order by 1, 2";
      for (const auto& l : wCon.ConsultaSQL(w.Texto())) {
        std::cout << t->Nome << "|" << Texto(l[0]) << "|" << Texto(l[1]) << "\n";
        ++wQtde;
      }
    }
    std::cout << wQtde << " conversão(ões). Mude uma com \"escrita produtos conversao-cst --saida NN --entrada NN\".\n";
    return 0;
  }
  const std::string wSaida = Digitos(prOpcoes, "--saida", 2, "CST do fornecedor");
  const std::string wEntrada = Digitos(prOpcoes, "--entrada", 2, "CST da entrada");
  if (std::stoi(wSaida) < 1 || std::stoi(wSaida) > 49)
    throw EUsoComando("CST do fornecedor inválido: \"" + wSaida + "\" (use um código de saída, 01 a 49).");
  if (std::stoi(wEntrada) < 50)
    throw EUsoComando("CST da entrada inválido: \"" + wEntrada + "\" (use um código de entrada, 50 a 99).");
  TEscopoTransacao wTransacao(wCon);
  for (const TConversaoCST* t : wTabelas) {
    const int s = ChaveCST(wCon, *t, wSaida), e = ChaveCST(wCon, *t, wEntrada);
    if (!s || !e)
      throw Exception(std::string("CST ") + (s ? wEntrada : wSaida) + " não existe na tabela do " + t->Nome +
                      "; nada foi alterado.");
    // One entry code per supplier's code: the pair replaces the one there was.
    TTextoSQL d("delete from ");
    d.Identificador(t->Tabela);
    d << " where ";
    d.Identificador(t->Saida);
    d << " = " << s;
    wCon.ExecSQL(d.Texto());
    TTextoSQL i("insert into ");
    i.Identificador(t->Tabela);
    i << " (";
    i.Identificador(t->Entrada);
    i << ", ";
    i.Identificador(t->Saida);
    i << ") values (" << e << ", " << s << ")";
    wCon.ExecSQL(i.Texto());
  }
  wTransacao.Commit();
  std::cout << "Conversão gravada: o CST " << wSaida << " do fornecedor vira " << wEntrada << " na entrada ("
            << (wTabelas.size() > 1 ? std::string("PIS e Cofins") : std::string(wTabelas[0]->Nome))
            << "). Vale para as entradas importadas daqui em diante; as já lançadas ficam como estão.\n";
  return 0;
}

// A rate of an option ("1,65", "7.6", "0"), from 0 to 100, else the command line's refusal.
Currency Aliquota(const TValoresOpcoes& prOpcoes, const char* prOpcao) {
  const std::string t = StringReplace(Trim(prOpcoes.at(prOpcao)), ",", ".", {rfReplaceAll});
  const bool wForma = !t.empty() && t.find_first_not_of("0123456789.") == std::string::npos &&
                      std::count(t.begin(), t.end(), '.') <= 1 && t.front() != '.' && t.back() != '.' &&
                      (t.find('.') == std::string::npos || t.size() - t.find('.') - 1 <= 4);
  const Currency w = wForma ? Currency::Parse(t) : Currency();
  if (!wForma || w > Currency(100))
    throw EUsoComando(std::string("Alíquota inválida em ") + prOpcao + ": \"" + prOpcoes.at(prOpcao) +
                      "\" (use um percentual de 0 a 100, como 1,65).");
  return w;
}

// One side of the service's PIS/COFINS: the CST (a code of that side's range) and both rates.
struct TLadoServico {
  bool Informado = false;
  std::string CST;
  Currency PIS, COFINS;
};

TLadoServico LadoServico(const TValoresOpcoes& prOpcoes, const char* prCST, const char* prPIS, const char* prCOFINS,
                         int prMinimo, int prMaximo, const char* prFaixa) {
  TLadoServico w;
  const int n = static_cast<int>(prOpcoes.count(prCST) + prOpcoes.count(prPIS) + prOpcoes.count(prCOFINS));
  if (n == 0) return w;
  if (n < 3)
    throw EUsoComando(std::string("Informe ") + prCST + ", " + prPIS + " e " + prCOFINS + " juntas.");
  w.Informado = true;
  w.CST = Digitos(prOpcoes, prCST, 2, "CST");
  if (std::stoi(w.CST) < prMinimo || std::stoi(w.CST) > prMaximo)
    throw EUsoComando("CST inválido em " + std::string(prCST) + ": \"" + w.CST + "\" (use " + prFaixa + ").");
  w.PIS = Aliquota(prOpcoes, prPIS);
  w.COFINS = Aliquota(prOpcoes, prCOFINS);
  return w;
}

// The integer a query answers first, 0 when it answers none.
int Chave(TConexaoBanco& prCon, const std::string& prSQL) {
  const auto r = prCon.ConsultaSQL(prSQL);
  return r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64());
}

// The service of the activity prAtividade of the company's city: the municipal activity (with the
// reference it holds from), the service it names, the product of that service and the product's
// link to the company with its code, unit, item type and genre of a service and the PIS/COFINS of
// each side given. Run again for the
// same activity it changes them, adding nothing.
int Servico(const TValoresOpcoes& prOpcoes) {
  const int wEmp = CodigoEmpresa(prOpcoes.at("--empresa"));
  const std::string wCodigo = Trim(prOpcoes.at("--codigo"));
  const std::string wDescricao = Trim(prOpcoes.at("--descricao"));
  const std::string wAtividade = Trim(prOpcoes.at("--atividade"));
  if (wCodigo.empty() || wCodigo.size() > 60)
    throw EUsoComando("Código do produto inválido: informe de 1 a 60 caracteres em --codigo.");
  if (wDescricao.empty() || wDescricao.size() > 60)
    throw EUsoComando("Descrição do serviço inválida: informe de 1 a 60 caracteres em --descricao.");
  if (wAtividade.empty() || wAtividade.size() > 20)
    throw EUsoComando("Código da atividade inválido: informe-o como o município o escreve (até 20 caracteres) em "
                      "--atividade.");
  int wDesde = 200001;
  if (prOpcoes.count("--desde")) {
    const std::string d = Digitos(prOpcoes, "--desde", 6, "Mês inicial");
    const int m = std::stoi(d.substr(4));
    if (m < 1 || m > 12) throw EUsoComando("Mês inicial inválido: \"" + d + "\" (use AAAAMM em --desde).");
    wDesde = std::stoi(d);
  }
  const TLadoServico wEntrada =
      LadoServico(prOpcoes, "--cst-entrada", "--pis-entrada", "--cofins-entrada", 50, 99, "um código de entrada, 50 a 99");
  const TLadoServico wSaida =
      LadoServico(prOpcoes, "--cst-saida", "--pis-saida", "--cofins-saida", 1, 49, "um código de saída, 01 a 49");
  if (!wEntrada.Informado && !wSaida.Informado)
    throw EUsoComando("Informe o PIS/Cofins do serviço tomado (--cst-entrada, --pis-entrada, --cofins-entrada), o do "
                      "prestado (--cst-saida, --pis-saida, --cofins-saida) ou os dois.");
  TConexaoBanco wCon;
  ConectaBancoAtual(wCon, prOpcoes);
  ConfereEmpresa(wCon, wEmp);
  TTextoSQL e("select BDCODCID from TEMPRESAS where BDCODEMP = ");
  e << wEmp;
  const int wCidade = Chave(wCon, e.Texto());
  if (wCidade <= 0)
    throw Exception("A empresa " + std::to_string(wEmp) + " não tem município: informe-o com \"escrita empresa alterar "
                    "--codigo " + std::to_string(wEmp) + " --municipio CÓDIGO-IBGE\".");
  // The CST keys of each side given, in both registries.
  auto ChaveDoCST = [&](const TConversaoCST& prTab, const std::string& prCST) {
    const int k = ChaveCST(wCon, prTab, prCST);
    if (!k) throw Exception("CST " + prCST + " não existe na tabela do " + prTab.Nome + "; nada foi gravado.");
    return k;
  };
  TEscopoTransacao wTransacao(wCon);
  // The activity of the city by its code as written, else a new one.
  TTextoSQL a("select first 1 BDCODATVM from TATVMUNICIPAL where BDCODCID = ");
  a << wCidade << " and trim(BDCODMUNATVM) = ";
  a.Literal(wAtividade);
  a << " order by BDREFATVM, BDCODATVM";
  int wCodATVM = Chave(wCon, a.Texto());
  int wCodSer = 0;
  if (wCodATVM > 0) {
    TTextoSQL s("select BDCODSER from TATVMUNICIPAL where BDCODATVM = ");
    s << wCodATVM;
    wCodSer = Chave(wCon, s.Texto());
    TTextoSQL v("select count(*) from TSERVICO where BDCODSER = ");
    v << wCodSer;
    if (wCodSer > 0 && Chave(wCon, v.Texto()) == 0) wCodSer = 0;
  }
  if (wCodSer <= 0) {
    // (the service's and the activity's keys come from their sequences: another run registering a
    // service meanwhile holds keys of its own)
    wCodSer = ChaveNovaCadastro(wCon, TCadastroComando::Servico);
    TTextoSQL i("insert into TSERVICO (BDCODSER, BDSERVICO) values (");
    i << wCodSer << ", ";
    i.Literal(wDescricao);
    i << ")";
    wCon.ExecSQL(i.Texto());
  } else {
    TTextoSQL u("update TSERVICO set BDSERVICO = ");
    u.Literal(wDescricao);
    u << " where BDCODSER = " << wCodSer;
    wCon.ExecSQL(u.Texto());
  }
  if (wCodATVM <= 0) {
    wCodATVM = ChaveNovaCadastro(wCon, TCadastroComando::AtividadeMunicipal);
    TTextoSQL i("insert into TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDDESCATVM, BDCODSER, BDCODCID, BDREFATVM, "
                "BDCONTABILIZAYK, BDCONTABILIZAYKPJMEI, BDENVIALANCFOLHA, BDAUTONOMORPA) values (");
    i << wCodATVM << ", ";
    i.Literal(wAtividade);
    i << ", ";
    i.Literal(wDescricao);
    i << ", " << wCodSer << ", " << wCidade << ", " << wDesde << ", 'TRUE', 'TRUE', 'FALSE', 'FALSE')";
    wCon.ExecSQL(i.Texto());
  } else {
    TTextoSQL u("update TATVMUNICIPAL set BDCODSER = ");
    u << wCodSer << ", BDDESCATVM = ";
    u.Literal(wDescricao);
    if (prOpcoes.count("--desde")) u << ", BDREFATVM = " << wDesde;
    u << " where BDCODATVM = " << wCodATVM;
    wCon.ExecSQL(u.Texto());
  }
  // The product of the service (the import finds it by the service and its nickname).
  TTextoSQL p("select first 1 BDCODPROD from TCADPRO where BDCODSER = ");
  p << wCodSer << " order by BDCODPROD";
  int wProduto = Chave(wCon, p.Texto());
  if (wProduto <= 0) {
    // (the codes of the products' sequence, as the imports draw theirs: an import running meanwhile
    // holds codes of its own)
    wProduto = CodigoNovoProduto(wCon);
    TTextoSQL i("insert into TCADPRO (BDCODPROD, BDDESCRICAOUNICA, BDAPELIDOUNICO, BDCODSER) values (");
    i << wProduto << ", ";
    i.Literal(wDescricao);
    i << ", ";
    i.Literal(wDescricao);
    i << ", " << wCodSer << ")";
    wCon.ExecSQL(i.Texto());
  } else {
    TTextoSQL u("update TCADPRO set BDDESCRICAOUNICA = ");
    u.Literal(wDescricao);
    u << ", BDAPELIDOUNICO = ";
    u.Literal(wDescricao);
    u << " where BDCODPROD = " << wProduto;
    wCon.ExecSQL(u.Texto());
  }
  // A service's unit: "UN", registered once.
  int wUnidade = Chave(wCon, "select first 1 BDCODUNIMED from TUNIDADEMEDIDA where upper(trim(BDAPEUNIMED)) = 'UN' "
                             "order by BDCODUNIMED");
  if (wUnidade <= 0) {
    wUnidade = CodigoNovoUnidadeMedida(wCon);
    TTextoSQL i("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (");
    i << wUnidade << ", 'UN', 'Unidade')";
    wCon.ExecSQL(i.Texto());
  }
  // The company's link: its code, description and the PIS/COFINS of the sides given.
  // A service: item type 09 and genre 00 of register 0200.
  const int wTipoItem = ChaveTipoItem(wCon, "09"), wGenero = ChaveGeneroItem(wCon, "00");
  TTextoSQL l("update or insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD, BDAPEPROD, "
              "BDCODUNIMED, BDCODTIPOSER, BDCODGEN");
  if (wEntrada.Informado) l << ", BDCODCSTPISENT, BDCODCSTCOFENT, BDALIQPISENT, BDALIQCOFENT";
  if (wSaida.Informado) l << ", BDCODCSTPISSAI, BDCODCSTCOFSAI, BDALIQPIS, BDALIQCOF";
  l << ") values (" << wEmp << ", ";
  l.Literal(std::to_string(wProduto));
  l << ", ";
  l.Literal(wCodigo);
  l << ", ";
  l.Literal(wDescricao);
  l << ", ";
  l.Literal(wDescricao);
  l << ", " << wUnidade << ", " << wTipoItem << ", " << wGenero;
  for (const TLadoServico* s : {&wEntrada, &wSaida})
    if (s->Informado)
      l << ", " << ChaveDoCST(cConversoes[0], s->CST) << ", " << ChaveDoCST(cConversoes[1], s->CST) << ", "
        << s->PIS << ", " << s->COFINS;
  l << ") matching (BDCODEMP, BDCODPROD)";
  wCon.ExecSQL(l.Texto());
  wTransacao.Commit();
  std::cout << "Serviço " << wCodigo << " da empresa " << wEmp << " gravado: atividade " << wAtividade
            << " do município da empresa"
            << (wEntrada.Informado ? ", tomado com CST " + wEntrada.CST + " (PIS " + wEntrada.PIS.ToFixed(2, ',') +
                                         " %, Cofins " + wEntrada.COFINS.ToFixed(2, ',') + " %)"
                                   : std::string())
            << (wSaida.Informado ? ", prestado com CST " + wSaida.CST + " (PIS " + wSaida.PIS.ToFixed(2, ',') +
                                       " %, Cofins " + wSaida.COFINS.ToFixed(2, ',') + " %)"
                                 : std::string())
            << ". Vale para as notas importadas daqui em diante com \"escrita importar nfse\".\n";
  return 0;
}

}  // namespace produtos

TGrupoComandos ComandosProdutos() {
  TGrupoComandos w{"produtos", "Cadastro de produtos das empresas", {}};
  w.Comandos.push_back({"listar",
                        "Lista os produtos da empresa com o tipo do item, o gênero e a natureza da receita",
                        {{"--empresa", "Código da empresa", true}, {"--banco", cDescricaoBanco}},
                        produtos::Listar});
  w.Comandos.push_back({"alterar",
                        "Altera o tipo do item, a natureza da receita ou o gênero de um produto da empresa",
                        {{"--empresa", "Código da empresa", true},
                         {"--codigo", "Código do produto (o que o arquivo escreve)", true},
                         {"--tipo-item", "Tipo do item do registro 0200: 00 a 10 ou 99"},
                         {"--natureza-receita", "Natureza da receita (M410/M810) das tabelas 4.3.10 a 4.3.17"},
                         {"--genero", "Gênero do item (capítulo da NCM; 00 serviço)"},
                         {"--banco", cDescricaoBanco}},
                        produtos::Alterar});
  w.Comandos.push_back({"conversao-cst",
                        "Mostra ou muda a conversão do CST de PIS/Cofins do fornecedor no das entradas",
                        {{"--saida", "CST de saída que o fornecedor escreve (01 a 49)"},
                         {"--entrada", "CST de entrada que a linha da empresa leva (50 a 99)"},
                         {"--tributo", "pis, cofins ou ambos (padrão ambos)"},
                         {"--banco", cDescricaoBanco}},
                        produtos::ConversaoCST});
  w.Comandos.push_back({"servico",
                        "Cadastra um serviço da empresa pela atividade do município, com o PIS/Cofins de tomado e de "
                        "prestado",
                        {{"--empresa", "Código da empresa", true},
                         {"--codigo", "Código do produto do serviço (o do 0200 e do A170)", true},
                         {"--descricao", "Descrição do serviço (até 60 caracteres)", true},
                         {"--atividade", "Código da atividade como o município o escreve nas notas (14.01)", true},
                         {"--desde", "Mês a partir do qual a atividade vale (AAAAMM; padrão 200001)"},
                         {"--cst-entrada", "CST de PIS/Cofins do serviço tomado (50 a 99)"},
                         {"--pis-entrada", "Alíquota do PIS do serviço tomado (%)"},
                         {"--cofins-entrada", "Alíquota da Cofins do serviço tomado (%)"},
                         {"--cst-saida", "CST de PIS/Cofins do serviço prestado (01 a 49)"},
                         {"--pis-saida", "Alíquota do PIS do serviço prestado (%)"},
                         {"--cofins-saida", "Alíquota da Cofins do serviço prestado (%)"},
                         {"--banco", cDescricaoBanco}},
                        produtos::Servico});
  return w;
}

}  // namespace escrita::app

// "escrita relatorio notas-filtradas" over a month that came by the roads a user takes: NF-e sales of
// two CFOPs (with freight, insurance, a discount, IPI and ST) and a purchase, read by "escrita
// importar nfe"; services provided and taken, read by "escrita importar nfse". The CFOP totals are
// held against the detail rows of the same run and against the stored items per CFOP; a second run
// writes the same files; a set-up saved with --salvar and used with --configuracao gives the same
// files; bad values are refused before any file; ledger and orphan checks after each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/PisCofinsComandoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace RelatorioNotasFiltradasComandoTest_ {

namespace fs = std::filesystem;
using namespace teste::nfe;
using namespace teste::piscofins;

// A ";"-separated file of the report: its bytes, header and rows (column to text).
struct TPlanilha {
  std::string Bytes;
  std::vector<std::string> Colunas;
  std::vector<std::map<std::string, std::string>> Linhas;
};

TPlanilha LePlanilha(const fs::path& prCaminho) {
  TPlanilha w;
  std::ifstream f(prCaminho, std::ios::binary);
  std::stringstream b;
  b << f.rdbuf();
  w.Bytes = b.str();
  std::istringstream e(Win1252ToUtf8(w.Bytes));
  bool wCabecalho = true;
  for (std::string l; std::getline(e, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::vector<std::string> c{""};
    for (char ch : l) {
      if (ch == ';')
        c.emplace_back();
      else
        c.back() += ch;
    }
    if (wCabecalho) {
      w.Colunas = c;
      wCabecalho = false;
      continue;
    }
    std::map<std::string, std::string> m;
    for (size_t i = 0; i < c.size() && i < w.Colunas.size(); ++i) m[w.Colunas[i]] = c[i];
    w.Linhas.push_back(m);
  }
  return w;
}

Currency Moeda(const std::string& prTexto) {
  return prTexto.empty() ? Currency() : Currency::Parse(StringReplace(prTexto, ",", ".", {rfReplaceAll}));
}

class RelatorioNotasFiltradas : public TPisCofinsComando {
protected:
  const std::string cPeriodo = " --inicio 2024-03-01 --fim 2024-03-31";

  // The month of company 1: two sales (5102 with freight, insurance, discount and IPI; 5405 with
  // ST), a purchase from the supplier, two services provided and one taken.
  void Mes() {
    const TGrupo& g = cGrupos[0];
    const fs::path p = FPasta / "mes";
    TNota a = VendaDeSalvador(g.CNPJMatriz, 101);
    a.Linhas = {{"5102", 100000, 5000, 1000, 0, 2000, 10000, 0, false, "01"},
                {"5102", 30000, 0, 0, 0, 0, 0, 0, false, "06"},
                {"5405", 15000, 0, 0, 0, 0, 0, 1500, true, "04"}};
    Grava(p / "nfe" / "nfe-101.xml", TextoNota(a));
    TNota b = VendaDeSalvador(g.CNPJMatriz, 102);
    b.Linhas = {{"5101", 50000, 0, 0, 0, 0, 0, 0, false, "01"}};
    Grava(p / "nfe" / "nfe-102.xml", TextoNota(b));
    TNota c;
    c.Numero = 201;
    c.Dest = g.CNPJMatriz;
    c.Linhas = {{"5102", 200000, 10000, 0, 0, 0, 20000, 0, false, "01"}};
    Grava(p / "nfe" / "nfe-201.xml", TextoNota(c));
    Importa(g.Matriz, "nfe", p / "nfe");
    Grava(p / "nfse" / "nfse-411.xml", TextoNotaServico({411, g.CNPJMatriz, "2024-03-08", 200000}));
    TNotaServico t{511, cPrestador, "2024-03-15", 50000};
    t.Tomador = g.CNPJMatriz;
    t.NomeTomador = "Matriz";
    t.MunTomador = "2927408";
    t.UFTomador = "BA";
    Grava(p / "nfse" / "nfse-511.xml", TextoNotaServico(t));
    Importa(g.Matriz, "nfse", p / "nfse");
  }
  // Runs the report into folder prNome and answers its files by name.
  std::map<std::string, TPlanilha> Relatorio(const std::string& prNome, const std::string& prMais = "",
                                             int prSaida = 0) {
    const fs::path p = FPasta / prNome;
    fs::create_directories(p);
    std::string s;
    EXPECT_EQ(Escrita("relatorio notas-filtradas --empresa 1" + cPeriodo + " --pasta " + teste::EmAspasShell(p.string()) +
                          prMais,
                      s),
              prSaida)
        << s;
    if (prSaida == 0) EXPECT_NE(s.find("Relatório de notas filtradas 01/03/2024 a 31/03/2024: "), std::string::npos) << s;
    // The summary line replaces the report's closing message.
    EXPECT_EQ(s.find("Arquivo exportado com sucesso!"), std::string::npos) << s;
    std::map<std::string, TPlanilha> w;
    for (const auto& f : fs::directory_iterator(p)) w[f.path().filename().string()] = LePlanilha(f.path());
    ConfereLivros();
    return w;
  }
  static std::vector<std::string> Nomes(const std::map<std::string, TPlanilha>& prArquivos) {
    std::vector<std::string> w;
    for (const auto& [n, a] : prArquivos) w.push_back(n);
    return w;
  }
};

// The CFOP totals of each kind equal the sums of its detail rows by CFOP and the stored items of
// company 1 per CFOP; a second run writes the same bytes.
TEST_F(RelatorioNotasFiltradas, CfopTotalsEqualTheDetailAndTheStoredItemsAndASecondRunWritesTheSameFiles) {
  ASSERT_NO_FATAL_FAILURE(Estabelecimentos(cGrupos[0]));
  ASSERT_NO_FATAL_FAILURE(Estabelecimentos(cGrupos[1]));
  ASSERT_NO_FATAL_FAILURE(Mes());
  auto r = Relatorio("rel1");
  EXPECT_EQ(Nomes(r), (std::vector<std::string>{
                          "LANCAMENTOS_DEMDOC.csv", "LANCAMENTOS_ENTRADA.csv", "LANCAMENTOS_REDZ.csv",
                          "LANCAMENTOS_SAIDA.csv", "LANCAMENTOS_SERVICO.csv", "notas_filtradas_totais_entradas.csv",
                          "notas_filtradas_totais_reducao_z.csv", "notas_filtradas_totais_saidas.csv",
                          "notas_filtradas_totais_servicos.csv"}));
  const std::vector<std::tuple<const char*, const char*, const char*>> wTipos{
      {"LANCAMENTOS_SAIDA.csv", "notas_filtradas_totais_saidas.csv", "OKA_EMP_TMOVSAIITENS"},
      {"LANCAMENTOS_ENTRADA.csv", "notas_filtradas_totais_entradas.csv", "OKA_EMP_TMOVENTITENS"},
      {"LANCAMENTOS_SERVICO.csv", "notas_filtradas_totais_servicos.csv", "OKA_EMP_TMOVSERITENS"}};
  for (const auto& [wDetalhe, wTotal, wTabela] : wTipos) {
    std::map<std::string, Currency> wPorDetalhe, wPorTotal, wGravado;
    for (const auto& l : r[wDetalhe].Linhas) {
      EXPECT_EQ(l.at("Empresa"), "1");
      wPorDetalhe[l.at("CFOP")] += Moeda(l.at("Valor contábil"));
    }
    for (const auto& l : r[wTotal].Linhas) {
      EXPECT_EQ(l.at("BDCODEMP"), "1");
      wPorTotal[l.at("BDCODNAT")] += Moeda(l.at("BDVLRCONTAB"));
    }
    for (const std::string& l : Linhas(std::string("select BDCODNAT, sum(BDVLRCONTAB) from ") + wTabela +
                                       " where BDCODEMP = 1 group by BDCODNAT")) {
      const auto p = l.find_first_of("|;\t ");
      ASSERT_NE(p, std::string::npos) << l;
      wGravado[l.substr(0, p)] = Moeda(Trim(l.substr(p + 1)));
    }
    EXPECT_FALSE(wGravado.empty()) << wTabela;
    EXPECT_EQ(wPorDetalhe, wGravado) << wDetalhe;
    EXPECT_EQ(wPorTotal, wGravado) << wTotal;
  }
  // Sold from Bahia to São Paulo: the two lines of 5102 of note 101 are one item of 6102, its line of
  // 5405 one of 6405, note 102 one of 6101.
  EXPECT_EQ(r["LANCAMENTOS_SAIDA.csv"].Linhas.size(), 3u) << r["LANCAMENTOS_SAIDA.csv"].Bytes;
  EXPECT_EQ(r["LANCAMENTOS_SAIDA.csv"].Bytes.rfind("Empresa;Chave;Ordem;Data de emiss\xE3o;", 0), 0u);
  auto r2 = Relatorio("rel2");
  ASSERT_EQ(Nomes(r2), Nomes(r));
  for (const auto& [n, a] : r) EXPECT_EQ(r2[n].Bytes, a.Bytes) << n;
}

// Saved with --salvar, used with --configuracao: the same files; the line's options win over the
// saved ones; an unknown name is refused naming the command that saves it; bad values before any
// file.
TEST_F(RelatorioNotasFiltradas, SavedSetUpGivesTheSameFilesAndBadValuesAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Estabelecimentos(cGrupos[0]));
  ASSERT_NO_FATAL_FAILURE(Mes());
  const std::string wFiltros = " --movimentos saidas,servicos --colunas \"Chave,CFOP,Valor contábil\" --cfop 6102,5933";
  auto a = Relatorio("salvo", wFiltros + " --salvar mensal");
  auto b = Relatorio("carregado", " --configuracao mensal");
  ASSERT_EQ(Nomes(b), Nomes(a));
  for (const auto& [n, x] : a) EXPECT_EQ(b[n].Bytes, x.Bytes) << n;
  EXPECT_EQ(a["LANCAMENTOS_SAIDA.csv"].Colunas, (std::vector<std::string>{"Chave", "CFOP", "Valor contábil"}));
  EXPECT_EQ(a["LANCAMENTOS_SAIDA.csv"].Linhas.size(), 1u) << a["LANCAMENTOS_SAIDA.csv"].Bytes;
  EXPECT_EQ(a.count("LANCAMENTOS_ENTRADA.csv"), 0u);
  EXPECT_EQ(Linhas("select count(distinct BDCHAVE) from OKA_BASE_TCONF_RELCONFNOTAS where BDDESCRICAO = 'mensal'"),
            std::vector<std::string>{"1"});
  // The line wins: every CFOP of the sales.
  auto c = Relatorio("linha", " --configuracao mensal --cfop 6102,6405,6101");
  EXPECT_EQ(c["LANCAMENTOS_SAIDA.csv"].Linhas.size(), 3u);
  // Saved again under the same name: one set-up of that name.
  Relatorio("de_novo", wFiltros + " --dividir mes --salvar mensal");
  EXPECT_EQ(Linhas("select count(distinct BDCHAVE) from OKA_BASE_TCONF_RELCONFNOTAS where BDDESCRICAO = 'mensal'"),
            std::vector<std::string>{"1"});
  auto d = Relatorio("por_mes", " --configuracao mensal");
  EXPECT_EQ(d.count("LANCAMENTOS_SAIDA_202403.csv"), 1u);

  std::string s;
  const std::string wPasta = " --pasta " + teste::EmAspasShell((FPasta / "recusado").string());
  fs::create_directories(FPasta / "recusado");
  EXPECT_EQ(Escrita("relatorio notas-filtradas --empresa 1" + cPeriodo + wPasta + " --configuracao anual", s), 1) << s;
  EXPECT_NE(s.find("Configuração \"anual\" não encontrada: grave-a com escrita relatorio notas-filtradas --salvar anual."),
            std::string::npos)
      << s;
  for (const char* wMais : {" --numero-inicial 12a", " --colunas Nada", " --dividir semana", " --uf S",
                            " --aliquota-icms 120", " --salvar x --configuracao x"}) {
    EXPECT_EQ(Escrita("relatorio notas-filtradas --empresa 1" + cPeriodo + wPasta + wMais, s), 2) << wMais << s;
  }
  EXPECT_TRUE(fs::is_empty(FPasta / "recusado"));
  ConfereLivros();
}

}  // namespace RelatorioNotasFiltradasComandoTest_
}  // namespace escrita

// "escrita troca-global --tipo reducao-z" as a user runs it after "escrita importar sped" of two
// readings of a cash register: the CFOP 5102 of the lines and of the analytical rows (C490) becomes
// 5405, twice the same; the readings of the other company stay; the ledger and orphan checks after
// each step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "redz/uOKA_EMP_TREDZDADOSSPEDDBMGR.h"
#include "support/CentrosCustoLeiturasTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace TrocaGlobalReducaoZComandoTest_ {

namespace fs = std::filesystem;

// Company prCNPJ's March: two readings of machine 1, each with a taxed item under its 18 % total and
// a substitution item, their analytical rows of 5102 and 5405.
std::vector<std::string> Sped(const char* prCNPJ) {
  return {std::string("|0000|017|0|01032024|31032024|DEMO|") + prCNPJ + "||SP|123|3550308||B|1|",
          "|0001|0|",
          "|0190|UN|UNIDADE|",
          "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
          "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||",
          "|0990|6|",
          "|C001|0|",
          "|C400|2D|ECF-IF|SERIE-A|1|",
          "|C405|06032024|1235|568|180|10300,00|1230,00|",
          "|C420|01T1800|1200,00|01||",
          "|C425|P1|2|UN|1200,00|3,30|15,20|",
          "|C420|F1|30,00|||",
          "|C425|P3|10|UN|30,00|5,00|23,00|",
          "|C490|000|5102|18,00|1200,00|1200,00|216,00||",
          "|C490|060|5405|0|30,00|0|0||",
          "|C405|05032024|1234|567|100|10100,00|2600,50|",
          "|C420|01T1800|2500,50|01||",
          "|C425|P1|3|UN|2500,50|2,48|11,40|",
          "|C420|F1|100,00|||",
          "|C425|P3|4|UN|100,00|0|0|",
          "|C490|000|5102|18,00|2500,50|2500,50|450,09||",
          "|C490|060|5405|0|100,00|0|0||",
          "|C990|20|",
          "|9001|1|",
          "|9990|2|",
          "|9999|30|"};
}

class TrocaGlobalReducaoZComando : public teste::TComandoTeste {
protected:
  void Importa(int prEmpresa, const char* prCNPJ, bool prDuasAliquotas = false) {
    std::string wTexto, s;
    for (const auto& l : Sped(prCNPJ)) {
      wTexto += l + "\r\n";
      // The first reading's taxed sales at a second rate: a second line of 5102 in that reading.
      if (prDuasAliquotas && l == "|C490|000|5102|18,00|1200,00|1200,00|216,00||")
        wTexto += "|C490|020|5102|12,00|500,00|500,00|60,00||\r\n";
    }
    const fs::path p = FPasta / ("sped-" + std::to_string(prEmpresa) + ".txt");
    std::ofstream(p, std::ios::binary) << wTexto;
    ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s), 0)
        << s;
  }
  // The natures of the readings' lines, in the office's table.
  void Naturezas() {
    for (int n : {5102000, 5405000})
      FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                               ", '" + std::to_string(n / 1000) + "')");
  }
  // The two companies, each with the two readings of its file.
  void DuasEmpresasComLeituras() {
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    Naturezas();
    ASSERT_NO_FATAL_FAILURE(Importa(1, "11222333000181"));
    ASSERT_NO_FATAL_FAILURE(Importa(2, "11444777000161"));
  }
  std::vector<std::string> Leituras(int prEmp) {
    auto w = Linhas("select z.BDDATAREDZ, v.BDORDEMVARCFOP, v.BDCODNAT, cast(v.BDVLRCONTAB as numeric(18,2)) from "
                    "OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZ z on (z.BDCODEMP = v.BDCODEMP and z.BDCHAVE = v.BDCHAVE) "
                    "where v.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
    for (auto& l : Linhas("select z.BDDATAREDZ, c.BDORDEMTOT, c.BDCODNAT from OKA_EMP_TREDZC490 c join OKA_EMP_TREDZ z on "
                          "(z.BDCODEMP = c.BDCODEMP and z.BDCHAVE = c.BDCHAVE) where c.BDCODEMP = " +
                          std::to_string(prEmp) + " order by 1, 2"))
      w.push_back("C490 " + l);
    return w;
  }
};

TEST_F(TrocaGlobalReducaoZComando, CFOPDasLinhasEDoC490) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasComLeituras());
  ConfereLivros("importação");
  const auto wAntes = Leituras(1);
  const auto wOutra = Leituras(2);
  ASSERT_FALSE(wAntes.empty());
  std::vector<std::string> wEsperado;
  for (auto l : wAntes) {
    const size_t p = l.find("|5102000");
    if (p != std::string::npos) l.replace(p, 8, "|5405000");
    wEsperado.push_back(l);
  }
  ASSERT_NE(wEsperado, wAntes) << "as leituras têm linhas de 5102";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --natureza "
                      "5102:5405",
                      s),
              0)
        << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(Leituras(1), wEsperado);
    EXPECT_EQ(Leituras(2), wOutra);
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1 and BDCODTIPO = 131"),
              std::vector<std::string>{"2"});
    ConfereLivros("natureza");
  }
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z ";
  for (const char* o : {"--natureza :5405", "--especie :NF", "--receita-pis :5952", "--produto-c425 1:2 --tipo-x",
                        "--modelo 55:65"}) {
    SCOPED_TRACE(o);
    EXPECT_EQ(Escrita(b + o, s), 2) << s;
  }
  EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo entradas --cst-icms-c490 1:2", s),
            2)
      << s;
}

// A company of the Simples Nacional (commerce), as its registration card has it, with the bases of
// the natures the office configured: 5405 has two, one preponderant (base 8); 5403 none; 5401 two,
// none preponderant; 5949 does not go to the Simples Nacional. The lines of 5102 taken to 5405 get
// one row of the preponderant base each, with the line's value; the other natures refuse the run
// with their line and change nothing; to 5949 the rows of the changed lines go and none are
// written, the lines of other CFOPs keep theirs.
TEST_F(TrocaGlobalReducaoZComando, BasesDoSimplesNacionalDasLinhasTrocadas) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP = 1");
  for (int n : {5102000, 5405000, 5403000, 5401000, 5949000})
    c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNAOLEVARSN) VALUES (" + std::to_string(n) +
              ", '" + std::to_string(n / 1000) + "', '" + (n == 5949000 ? "TRUE" : "FALSE") + "')");
  for (const char* v : {"1, 5405000, 1, 1, 7, 'FALSE'", "1, 5405000, 1, 2, 8, 'TRUE'", "1, 5401000, 1, 1, 7, 'FALSE'",
                        "1, 5401000, 1, 2, 8, 'FALSE'"})
    c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                          "BDCODBASESN, BDPREPONDERANTE) VALUES (") + v + ")");
  Importa(1, "11222333000181");
  ConfereLivros("importação");
  const std::string cSN = "select v.BDCODNAT, cast(v.BDVLRCONTAB as numeric(18,2)), sn.BDCODNAT, sn.BDCODBASESN, "
                          "cast(sn.BDVLRBASE as numeric(18,2)), sn.BDCODCONFSN from OKA_EMP_TREDZVARCFOP v left join "
                          "OKA_EMP_TREDZSN sn on (sn.BDCODEMP = v.BDCODEMP and sn.BDCHAVE = v.BDCHAVE and "
                          "sn.BDORDEMVARCFOP = v.BDORDEMVARCFOP) where v.BDCODEMP = 1 order by 2";
  const auto wAntes = Linhas(cSN);
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --natureza ";
  for (const auto& [wPara, wMensagem] :
       {std::pair<const char*, const char*>{"5403", "Base do simples nacional não cadastrada para natureza 5.403-000"},
        {"5401", "Não existe base preponderante para natureza 5.401-000"}}) {
    SCOPED_TRACE(wPara);
    EXPECT_EQ(Escrita(b + "5102:" + wPara, s), 1) << s;
    EXPECT_NE(s.find(wMensagem), std::string::npos) << s;
    EXPECT_EQ(Linhas(cSN), wAntes);
  }
  // One line of 5102 with bases typed beside the imported one: it gets one row of their sum, and its
  // reading is left pending (justification 5).
  const auto wVarias = Linhas("select first 1 BDCHAVE, BDORDEMVARCFOP, cast(BDVLRCONTAB as numeric(18,2)) from "
                              "OKA_EMP_TREDZVARCFOP where BDCODEMP = 1 and BDCODNAT = 5102000 order by 1, 2");
  ASSERT_EQ(wVarias.size(), 1u);
  const std::string kv = wVarias[0].substr(0, wVarias[0].find('|'));
  const std::string ov = wVarias[0].substr(kv.size() + 1, wVarias[0].find('|', kv.size() + 1) - kv.size() - 1);
  for (const char* v : {"91, 10", "92, 5.5"})
    c.ExecSQL("INSERT INTO OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE, BDCODNAT) VALUES "
              "(1, " + kv + ", " + ov + ", " + v + ", 5102000)");
  const std::string wSoma = Linhas("select cast(sum(BDVLRBASE) as numeric(18,2)) from OKA_EMP_TREDZSN where BDCODEMP = 1 "
                                   "and BDCHAVE = " + kv + " and BDORDEMVARCFOP = " + ov)[0];
  // The lines of 5405 from the start keep their rows; the second run finds no line of 5102.
  std::vector<std::string> wPrimeira;
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "5102:5405", s), 0) << s;
    const auto w = Linhas(cSN);
    ASSERT_EQ(w.size(), wAntes.size());
    if (wVez == 1) wPrimeira = w;
    EXPECT_EQ(w, wPrimeira);
    for (size_t i = 0; i < w.size(); ++i) {
      if (wAntes[i].rfind("5102000|", 0) == 0) {
        const std::string v = wAntes[i].substr(8, wAntes[i].find('|', 8) - 8);
        if (v == wVarias[0].substr(wVarias[0].rfind('|') + 1))
          EXPECT_EQ(w[i], "5405000|" + v + "|5405000|8|" + wSoma + "|2");
        else
          EXPECT_EQ(w[i], "5405000|" + v + "|5405000|8|" + v + "|2");
      } else {
        EXPECT_EQ(w[i], wAntes[i]);
      }
    }
    EXPECT_EQ(Linhas("select BDCHAVE, BDCODJUS from OKA_EMP_TREDZSTATUS where BDCODEMP = 1 and BDCODJUS = 5"),
              std::vector<std::string>{kv + "|5"});
    ConfereLivros("5405");
  }
  // To a nature that does not go to the Simples Nacional: the changed lines lose their rows.
  EXPECT_EQ(Escrita(b + "5405:5949", s), 0) << s;
  for (const auto& l : Linhas(cSN)) {
    const std::string v = l.substr(8, l.find('|', 8) - 8);
    EXPECT_EQ(l, "5949000|" + v + "|-|-|-|-") << l;
  }
  ConfereLivros("5949");
}

// A reading with two lines of 5102 (18 % and 12 %), each with bases typed beside the imported one,
// and the other reading with one such line: every line taken to 5405 gets one row of its bases'
// sum; each reading with such a line is left pending once (justification 5), the reading of two
// lines too; the second run finds no line of 5102 and changes nothing; the other company, of the
// same file, keeps its rows.
TEST_F(TrocaGlobalReducaoZComando, LeituraComDuasLinhasDeVariasBasesFicaPendenteUmaVez) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("UPDATE TEMPRESAS SET BDCODENQFED = 1, BDCOMERCIO = 'TRUE' WHERE BDCODEMP IN (1, 2)");
  for (int n : {5102000, 5405000})
    c.ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDNAOLEVARSN) VALUES (" + std::to_string(n) +
              ", '" + std::to_string(n / 1000) + "', 'FALSE')");
  for (const char* v : {"1, 5405000, 1, 1, 7, 'FALSE'", "1, 5405000, 1, 2, 8, 'TRUE'"})
    c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOPCONFSN (BDCODPLANOCONFSN, BDCODNAT, BDCODATIVSIMPNAC, BDCODCONFSN, "
                          "BDCODBASESN, BDPREPONDERANTE) VALUES (") + v + ")");
  ASSERT_NO_FATAL_FAILURE(Importa(1, "11222333000181", true));
  ASSERT_NO_FATAL_FAILURE(Importa(2, "11444777000161", true));
  ConfereLivros("importação");
  const auto wLinhas5102 = Linhas("select BDCHAVE, BDORDEMVARCFOP from OKA_EMP_TREDZVARCFOP where BDCODEMP = 1 and "
                                  "BDCODNAT = 5102000 order by 1, 2");
  ASSERT_EQ(wLinhas5102.size(), 3u);
  const std::string wDuas = wLinhas5102[0].substr(0, wLinhas5102[0].find('|'));
  ASSERT_EQ(wLinhas5102[1].substr(0, wLinhas5102[1].find('|')), wDuas) << "a leitura de duas linhas de 5102";
  // Two more bases on every line of 5102.
  for (const auto& l : wLinhas5102)
    for (const char* v : {"91, 10", "92, 5.5"})
      c.ExecSQL("INSERT INTO OKA_EMP_TREDZSN (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, BDVLRBASE, BDCODNAT) "
                "VALUES (1, " + l.substr(0, l.find('|')) + ", " + l.substr(l.find('|') + 1) + ", " + v + ", 5102000)");
  const std::string cSomas = "select v.BDCHAVE, v.BDORDEMVARCFOP, cast(coalesce(sum(sn.BDVLRBASE), 0) as numeric(18,2)) "
                             "from OKA_EMP_TREDZVARCFOP v left join OKA_EMP_TREDZSN sn on (sn.BDCODEMP = v.BDCODEMP and "
                             "sn.BDCHAVE = v.BDCHAVE and sn.BDORDEMVARCFOP = v.BDORDEMVARCFOP) where v.BDCODEMP = 1 and "
                             "v.BDCODNAT = 5102000 group by 1, 2 order by 1, 2";
  std::vector<std::string> wEsperado;
  for (const auto& l : Linhas(cSomas)) wEsperado.push_back(l + "|5405000|8|1");
  const std::string cSN = "select v.BDCHAVE, v.BDORDEMVARCFOP, cast(sn.BDVLRBASE as numeric(18,2)), sn.BDCODNAT, "
                          "sn.BDCODBASESN, sn.BDORDEMSNREDZ from OKA_EMP_TREDZVARCFOP v join OKA_EMP_TREDZSN sn on "
                          "(sn.BDCODEMP = v.BDCODEMP and sn.BDCHAVE = v.BDCHAVE and sn.BDORDEMVARCFOP = "
                          "v.BDORDEMVARCFOP) where v.BDCODEMP = 1 and v.BDCODNAT = 5405000 and v.BDORDEMVARCFOP in ";
  std::string wOrdens;
  for (const auto& l : wLinhas5102) wOrdens += (wOrdens.empty() ? "(" : ", ") + l.substr(l.find('|') + 1);
  wOrdens += ")";
  const std::string cOutra = "select BDCHAVE, BDORDEMVARCFOP, BDORDEMSNREDZ, cast(BDVLRBASE as numeric(18,2)), BDCODNAT "
                             "from OKA_EMP_TREDZSN where BDCODEMP = 2 order by 1, 2, 3";
  const auto wOutra = Linhas(cOutra);
  const std::string cPendentes = "select BDCHAVE, BDCODJUS, count(*) from OKA_EMP_TREDZSTATUS where BDCODEMP = 1 and "
                                 "BDCODJUS = 5 group by 1, 2 order by 1";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --natureza "
                      "5102:5405",
                      s),
              0)
        << s;
    std::vector<std::string> wSN;
    for (const auto& l : Linhas(cSN + wOrdens + " order by 1, 2")) {
      // Only the lines that were of 5102 (their keys and orders as listed).
      const std::string k = l.substr(0, l.find('|', l.find('|') + 1));
      for (const auto& o : wLinhas5102)
        if (o == k) wSN.push_back(l);
    }
    EXPECT_EQ(wSN, wEsperado);
    const std::string wOutraLeitura = wLinhas5102[2].substr(0, wLinhas5102[2].find('|'));
    EXPECT_EQ(Linhas(cPendentes), (std::vector<std::string>{wDuas + "|5|1", wOutraLeitura + "|5|1"}));
    EXPECT_EQ(Linhas(cOutra), wOutra);
    ConfereLivros("5405");
  }
}

// The product of the item totals (C425, under their rate totals too) and the CST of the analytical
// rows (C490) of company 1's readings: the rows of the de value take the para one, the other
// company's rows stay; twice the same.
TEST_F(TrocaGlobalReducaoZComando, ProdutoDoC425ECSTDoC490) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // Profile B: the readings' item totals are kept.
  for (const char* c : {"1", "2"})
    ASSERT_EQ(Escrita(std::string("empresa alterar --perfil B --codigo ") + c, s), 0) << s;
  Naturezas();
  Importa(1, "11222333000181");
  Importa(2, "11444777000161");
  const std::string cC425 = "select BDCODEMP, BDCODPROD, count(*) from OKA_EMP_TREDZC425 group by 1, 2 order by 1, 2";
  const std::string cAliq = "select BDCODEMP, BDCODPROD, count(*) from OKA_EMP_TREDZC425ALIQ group by 1, 2 order by 1, 2";
  const std::string cC490 = "select BDCODEMP, BDCODNAT, BDCODCSTICMS from OKA_EMP_TREDZC490 order by 1, 2, 3";
  const auto wC425 = Linhas(cC425);
  ASSERT_FALSE(wC425.empty());
  // The two products of company 1's registry (P1 under the 18 % total, P3 under the substitution).
  const auto wProdutos = Linhas("select BDCODPROD from TCADPRO_VINC where BDCODEMP = 1 order by 1");
  ASSERT_EQ(wProdutos.size(), 2u);
  const auto wAliq = Linhas(cAliq);
  const auto wC490 = Linhas(cC490);
  // The CST of company 1's rows of 5102 and of 5405.
  std::string wCST5102, wCST5405;
  for (const auto& l : wC490) {
    if (l.rfind("1|5102000|", 0) == 0) wCST5102 = l.substr(10);
    if (l.rfind("1|5405000|", 0) == 0) wCST5405 = l.substr(10);
  }
  ASSERT_FALSE(wCST5102.empty());
  ASSERT_FALSE(wCST5405.empty());
  ASSERT_NE(wCST5102, wCST5405);
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--produto-c425 " + wProdutos[0] + ":" + wProdutos[1] + " --cst-icms-c490 " + wCST5102 + ":" +
                          wCST5405,
                      s),
              0)
        << s;
    for (const auto& l : Linhas(cC425)) {
      if (l.rfind("1|", 0) == 0)
        EXPECT_EQ(l.substr(0, l.rfind('|')), "1|" + wProdutos[1]) << l;
    }
    for (const auto& l : Linhas(cAliq)) {
      if (l.rfind("1|", 0) == 0)
        EXPECT_EQ(l.substr(0, l.rfind('|')), "1|" + wProdutos[1]) << l;
    }
    for (const auto& l : Linhas(cC490)) {
      if (l.rfind("1|", 0) == 0) EXPECT_EQ(l.substr(l.rfind('|') + 1), wCST5405) << l;
    }
    std::vector<std::string> wOutra, wOutraAntes;
    for (const auto* q : {&cC425, &cAliq, &cC490})
      for (const auto& l : Linhas(*q))
        if (l.rfind("2|", 0) == 0) wOutra.push_back(l);
    for (const auto* v : {&wC425, &wAliq, &wC490})
      for (const auto& l : *v)
        if (l.rfind("2|", 0) == 0) wOutraAntes.push_back(l);
    EXPECT_EQ(wOutra, wOutraAntes);
    ConfereLivros("C425 e C490");
  }
}

// The participant of the reading lines: the supplier that company 1's purchase registered (by
// "importar nfe") is put on company 1's lines, which had none; the other company's lines keep
// theirs; twice the same.
TEST_F(TrocaGlobalReducaoZComando, ParticipanteDasLinhas) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasComLeituras());
  teste::nfe::TNota t;
  t.Numero = 1;
  t.Dest = teste::nfe::cEmpresa;
  t.Linhas = {{"5102", 120000, 1000, 0, 0, 0, 2000, 0}};
  Grava(FPasta / "nfe" / "nfe-1.xml", teste::nfe::TextoNota(t));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "nfe").string()), s), 0) << s;
  const auto wTerceiro = Linhas("select first 1 BDCODTER from OKA_EMP_TMOVENT where BDCODEMP = 1");
  ASSERT_EQ(wTerceiro.size(), 1u);
  const std::string cLinhas = "select BDCODEMP, BDCHAVE, BDORDEMVARCFOP, coalesce(BDCODTER, 0) from OKA_EMP_TREDZVARCFOP "
                              "order by 1, 2, 3";
  const auto wAntes = Linhas(cLinhas);
  ASSERT_FALSE(wAntes.empty());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --participante :" +
                          wTerceiro[0],
                      s),
              0)
        << s;
    const auto w = Linhas(cLinhas);
    ASSERT_EQ(w.size(), wAntes.size());
    for (size_t i = 0; i < w.size(); ++i) {
      if (wAntes[i].rfind("1|", 0) == 0)
        EXPECT_EQ(w[i], wAntes[i].substr(0, wAntes[i].rfind('|') + 1) + wTerceiro[0]);
      else
        EXPECT_EQ(w[i], wAntes[i]);
    }
    ConfereLivros("participante");
  }
}

// The coupons the machine issued (C460) with their items (C470) as each reading of prCNPJ's file
// brings them, just before its analytical rows: a coupon of model prModelo of product prProduto
// (CST prCST, CFOP 5102, 18 %) and of P3 under the substitution (CST 060, CFOP 5405).
std::vector<std::string> SpedComCupons(const char* prCNPJ, const std::string& prModelo, const std::string& prProduto,
                                       const std::string& prCST) {
  std::vector<std::string> w;
  int wCupom = 1236;
  bool wAntesDoC490 = false;
  std::string wData;
  for (const auto& l : Sped(prCNPJ)) {
    if (l.rfind("|C405|", 0) == 0) wData = l.substr(6, 8);
    if (l.rfind("|C425|", 0) == 0) wAntesDoC490 = true;
    if (l.rfind("|C490|", 0) == 0 && wAntesDoC490) {
      wAntesDoC490 = false;
      w.push_back("|C460|" + prModelo + "|00|" + std::to_string(wCupom++) + "|" + wData + "|1.230,00|19,80|91,20|||");
      w.push_back("|C470|" + prProduto + "|2|0|UN|1.200,00|" + prCST + "|5102|18,00|19,80|91,20|");
      w.push_back("|C470|P3|10|0|UN|30,00|060|5405|0|0|0|");
    }
    w.push_back(l);
  }
  return w;
}

// The models of the coupons and the products and CST of their items: "escrita troca-global --tipo
// reducao-z" with the CFOP filter of the taxed items takes company 1's coupons of model 2D to model
// 02 and their items of P1 with CST 000 to P3 with CST 060, and so they hold what company 2's file
// already brings (the same readings with those values); the items of the other CFOP keep theirs;
// then the CST of the PIS of the items of 5405 only. Company 2's coupons stay as imported; twice the
// same.
TEST_F(TrocaGlobalReducaoZComando, ModeloProdutoECSTDosCuponsC460EC470) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  Naturezas();
  // The official table of document models the installation brings (these two of its rows).
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (2, '02', "
                           "'Nota Fiscal de Venda a Consumidor')");
  FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (28, '2D', "
                           "'Cupom Fiscal emitido por ECF')");
  auto wImporta = [&](int prEmpresa, const std::vector<std::string>& prLinhas) {
    std::string wTexto;
    for (const auto& l : prLinhas) wTexto += l + "\r\n";
    const fs::path p = FPasta / ("sped-cupons-" + std::to_string(prEmpresa) + ".txt");
    std::ofstream(p, std::ios::binary) << wTexto;
    ASSERT_EQ(Escrita("importar sped --empresa " + std::to_string(prEmpresa) + " " + teste::EmAspasShell(p.string()), s),
              0)
        << s;
  };
  wImporta(1, SpedComCupons("11222333000181", "2D", "P1", "000"));
  wImporta(2, SpedComCupons("11444777000161", "02", "P3", "060"));
  ConfereLivros("importação");
  // The coupons and their items as a user reads them: the model, the number and value; the item's
  // product by its code in the file, CST of the ICMS and of the PIS, CFOP, value.
  auto wCupons = [&](int prEmp) {
    auto w = Linhas("select z.BDDATAREDZ, d.BDORDEMDOCECF, m.BDDOCFIS, d.BDNUMDOCCOO, cast(d.BDVALTOT as numeric(18,2)) "
                    "from OKA_EMP_TDOCECF d join OKA_EMP_TREDZ z on (z.BDCODEMP = d.BDCODEMP and z.BDCHAVE = d.BDCHAVE) "
                    "left join OKA_BASE_TTABDOCFIS m on (m.BDCODDOCFIS = d.BDCODDOCFIS) where d.BDCODEMP = " +
                    std::to_string(prEmp) + " order by 1, 2");
    for (const auto& l : Linhas("select z.BDDATAREDZ, i.BDORDEMDOCECF, p.BDCODSAIDA, coalesce(i.BDCODCSTICMS, 0), "
                                "coalesce(i.BDCODCSTPIS, 0), i.BDCODNAT, cast(i.BDVLRTOTPRO as numeric(18,2)) from "
                                "OKA_EMP_TITEMDOCECF i join OKA_EMP_TREDZ z on (z.BDCODEMP = i.BDCODEMP and z.BDCHAVE = "
                                "i.BDCHAVE) left join TCADPRO_VINC p on (p.BDCODEMP = i.BDCODEMP and p.BDCODPROD = "
                                "i.BDCODPROD) where i.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2, 3, 6"))
      w.push_back("C470 " + l);
    return w;
  };
  const auto wAntes = wCupons(1);
  const auto wOutra = wCupons(2);
  ASSERT_EQ(wAntes.size(), 6u) << "duas leituras, um cupom de dois itens em cada";
  ASSERT_NE(wAntes, wOutra);
  auto Codigo = [&](const std::string& prSQL) {
    const auto w = Linhas(prSQL);
    return w.size() == 1 ? w[0] : std::string();
  };
  const std::string wModelo2D = Codigo("select BDCODDOCFIS from OKA_BASE_TTABDOCFIS where BDDOCFIS = '2D'");
  const std::string wModelo02 = Codigo("select BDCODDOCFIS from OKA_BASE_TTABDOCFIS where BDDOCFIS = '02'");
  const std::string wP1 = Codigo("select BDCODPROD from TCADPRO_VINC where BDCODEMP = 1 and BDCODSAIDA = 'P1'");
  const std::string wP3 = Codigo("select BDCODPROD from TCADPRO_VINC where BDCODEMP = 1 and BDCODSAIDA = 'P3'");
  const std::string wCST000 =
      Codigo("select distinct BDCODCSTICMS from OKA_EMP_TITEMDOCECF where BDCODEMP = 1 and BDCODNAT = 5102000");
  const std::string wCST060 =
      Codigo("select distinct BDCODCSTICMS from OKA_EMP_TITEMDOCECF where BDCODEMP = 1 and BDCODNAT = 5405000");
  for (const auto& [n, c] : std::vector<std::pair<const char*, const std::string*>>{
           {"modelo 2D", &wModelo2D}, {"modelo 02", &wModelo02}, {"P1", &wP1}, {"P3", &wP3},
           {"CST 000", &wCST000}, {"CST 060", &wCST060}})
    ASSERT_FALSE(c->empty()) << n << "\n" << [&] { std::string t; for (const auto& l : wAntes) t += l + "\n"; return t; }();
  ASSERT_NE(wCST000, wCST060);
  // The items of company 2's file hold the CST its importer gave them: company 1's replaced items
  // are compared with those.
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--filtro-natureza 5102 --modelo-c460 " + wModelo2D + ":" + wModelo02 + " --produto-c470 " +
                          wP1 + ":" + wP3 + " --cst-icms-c470 " + wCST000 + ":" + wCST060,
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(wCupons(1), wOutra);
    EXPECT_EQ(wCupons(2), wOutra);
    ConfereLivros("C460 e C470");
  }
  const std::string wCST49 = Codigo("select BDCODCSTPIS from OKA_BASE_TTABCSTPIS where BDCSTPIS = '49'");
  ASSERT_FALSE(wCST49.empty());
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--filtro-natureza 5405 --cst-pis-c470 :" + wCST49, s), 0) << s;
    const auto w = wCupons(1);
    ASSERT_EQ(w.size(), wOutra.size());
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i].find("|5405000|") == std::string::npos) {
        EXPECT_EQ(w[i], wOutra[i]);
        continue;
      }
      // date | order | product | CST ICMS | CST PIS | ...
      std::string wEsperado = wOutra[i];
      size_t p = 0;
      for (int k = 0; k < 4; ++k) p = wEsperado.find('|', p) + 1;
      wEsperado.replace(p, wEsperado.find('|', p) - p, wCST49);
      EXPECT_EQ(w[i], wEsperado);
    }
    EXPECT_EQ(wCupons(2), wOutra);
    ConfereLivros("CST do PIS do C470");
  }
}

// The payment condition of the reading lines: company 1's lines, all cash as the file brings them,
// go on credit, each reading left pending once (justification 2, as an entry that goes on credit),
// twice the same; then, under the CFOP filter, only the lines of 5405 go to "other", with no status
// row; company 2's lines and status rows stay; the ledger checks after each run.
TEST_F(TrocaGlobalReducaoZComando, CondicaoDePagamentoDasLinhas) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasComLeituras());
  const std::string cLinhas = "select BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, coalesce(BDCONDPGTO, -1) from "
                              "OKA_EMP_TREDZVARCFOP order by 1, 2, 3";
  const std::string cStatus = "select BDCODEMP, BDCHAVE, BDCODTIPO, BDCODSTATUSLAN, BDCODJUS from OKA_EMP_TREDZSTATUS "
                              "order by 1, 2, BDORDEMSTATUS";
  const auto wAntes = Linhas(cLinhas);
  const auto wStatusAntes = Linhas(cStatus);
  ASSERT_FALSE(wAntes.empty());
  for (const auto& l : wAntes) ASSERT_EQ(l.substr(l.rfind('|')), "|0") << l;
  // The lines with the condition prCondicao where the predicate holds.
  auto wCom = [&](const std::vector<std::string>& prDe, auto prTroca, const std::string& prCondicao) {
    std::vector<std::string> w;
    for (const auto& l : prDe) w.push_back(prTroca(l) ? l.substr(0, l.rfind('|') + 1) + prCondicao : l);
    return w;
  };
  const auto wAPrazo = wCom(wAntes, [](const std::string& l) { return l.rfind("1|", 0) == 0; }, "1");
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--pagamento 0:1", s), 0) << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(Linhas(cLinhas), wAPrazo);
    // The status rows the replace added (company 2 has none new).
    std::vector<std::string> wNovos = Linhas(cStatus);
    for (const auto& l : wStatusAntes) {
      const auto it = std::find(wNovos.begin(), wNovos.end(), l);
      ASSERT_NE(it, wNovos.end()) << l;
      wNovos.erase(it);
    }
    // One status row for each of company 1's two readings: the replace's (131), pending (3), justification 2.
    ASSERT_EQ(wNovos.size(), 2u) << s;
    for (const auto& l : wNovos) {
      EXPECT_EQ(l.rfind("1|", 0), 0u) << l;
      EXPECT_EQ(l.substr(l.find('|', 2)), "|131|3|2") << l;
    }
    ConfereLivros("condição de pagamento");
  }
  const auto wStatus = Linhas(cStatus);
  const auto wOutros = wCom(wAPrazo, [](const std::string& l) {
    return l.rfind("1|", 0) == 0 && l.find("|5405000|") != std::string::npos;
  }, "2");
  ASSERT_NE(wOutros, wAPrazo);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "--pagamento 1:2 --filtro-natureza 5405", s), 0) << s;
    EXPECT_EQ(Linhas(cLinhas), wOutros);
    EXPECT_EQ(Linhas(cStatus), wStatus);
    ConfereLivros("condição de pagamento de um CFOP");
  }
  // The payment filter is of the lines, together with the period: of the reading of 06/03 only its
  // line of "other" goes back to cash (the participant given to that line alone shows the filter
  // holds in the statements of the other pairs too).
  const auto wChave = Linhas("select BDCHAVE from OKA_EMP_TREDZ where BDCODEMP = 1 and BDDATAREDZ = '2024-03-06'");
  ASSERT_EQ(wChave.size(), 1u);
  const auto wAVista = wCom(wOutros, [&](const std::string& l) {
    return l.rfind("1|" + wChave[0] + "|", 0) == 0 && l.find("|5405000|") != std::string::npos;
  }, "0");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-06 --fim 2024-03-06 --tipo reducao-z --pagamento 2:0 "
                      "--filtro-pagamento 2",
                      s),
              0)
        << s;
    EXPECT_EQ(Linhas(cLinhas), wAVista);
    EXPECT_EQ(Linhas(cStatus), wStatus);
    ConfereLivros("condição de pagamento filtrada");
  }
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE", s),
            0)
      << s;
  const auto wTerceiros = Linhas("select BDCODTER from TTERCEIRO where BDCGCTER = '12.345.678/0001-95'");
  ASSERT_EQ(wTerceiros.size(), 1u);
  const std::string wTerceiro = wTerceiros[0];
  const std::string cTerceiros = "select BDCODEMP, BDCHAVE, BDORDEMVARCFOP, coalesce(BDCODTER, 0) from "
                                 "OKA_EMP_TREDZVARCFOP order by 1, 2, 3";
  const auto wSemTerceiro = Linhas(cTerceiros);
  EXPECT_EQ(Escrita(b + "--filtro-pagamento 2 --participante :" + wTerceiro, s), 0) << s;
  const auto wComTerceiro = Linhas(cTerceiros);
  ASSERT_EQ(wComTerceiro.size(), wAVista.size());
  for (size_t i = 0; i < wAVista.size(); ++i) {
    const bool wOutro = wAVista[i].substr(wAVista[i].rfind('|')) == "|2";
    EXPECT_EQ(wComTerceiro[i], wOutro ? wSemTerceiro[i].substr(0, wSemTerceiro[i].rfind('|') + 1) + wTerceiro
                                      : wSemTerceiro[i])
        << wAVista[i];
  }
  ConfereLivros("participante das linhas de outros");
}

// The cost centres of the lines follow their CFOP as the import of each reading gives them: both
// companies have the automatic plan of the readings (the lines of 5405 apportioned 60/40, the others
// whole to one account); company 1's lines of 5102 taken to 5405 hold the cost-centre lines that
// company 2's same readings, imported with 5405 in the analytical rows, hold; twice the same;
// company 2's stay.
TEST_F(TrocaGlobalReducaoZComando, CentrosDeCustoDasLinhasComoNaImportacao) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  Naturezas();
  teste::PlanoCentrosCustoLeituras(FBanco.Conexao(), 1, 3, 5);
  teste::PlanoCentrosCustoLeituras(FBanco.Conexao(), 2, 4, 6);
  ASSERT_NO_FATAL_FAILURE(Importa(1, "11222333000181"));
  // Company 2's file: the rows of CST 000 under 5405.
  {
    std::string wTexto;
    for (auto l : Sped("11444777000161")) {
      if (l.rfind("|C490|000|5102|", 0) == 0) l.replace(0, 15, "|C490|000|5405|");
      wTexto += l + "\r\n";
    }
    const fs::path p = FPasta / "sped-2.txt";
    std::ofstream(p, std::ios::binary) << wTexto;
    ASSERT_EQ(Escrita("importar sped --empresa 2 " + teste::EmAspasShell(p.string()), s), 0) << s;
  }
  // The import gives a reading one line per CFOP, the replace keeps the lines it changes: the centres
  // are compared by reading, nature and account (the two companies' plans name the same accounts, on
  // cost-centre plans of their own).
  auto wCentros = [&](int prEmp) {
    return Linhas("select z.BDDATAREDZ, v.BDCODNAT, c.BDCODTPCC, cast(sum(c.BDVALOR) as numeric(18,2)), c.BDDEBCRED "
                  "from OKA_EMP_TMOVCCREDZ c join OKA_EMP_TREDZVARCFOP v on (v.BDCODEMP = c.BDCODEMP and v.BDCHAVE = "
                  "c.BDCHAVE and v.BDORDEMVARCFOP = c.BDORDEMVARCFOP) join OKA_EMP_TREDZ z on (z.BDCODEMP = v.BDCODEMP "
                  "and z.BDCHAVE = v.BDCHAVE) where c.BDCODEMP = " + std::to_string(prEmp) +
                  " group by 1, 2, 3, 5 order by 1, 2, 3, 5");
  };
  const auto wImportada = wCentros(1);
  const auto wOutra = wCentros(2);
  const auto wOutraLinhas = teste::CentrosCustoLeituras(FBanco, 2);
  ASSERT_FALSE(wImportada.empty());
  ASSERT_NE(wImportada, wOutra);
  ConfereLivros("importação");
  const std::string b = "troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z --natureza ";
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita(b + "5102:5405", s), 0) << s;
    EXPECT_NE(s.find("Troca realizada com sucesso!"), std::string::npos) << s;
    EXPECT_EQ(wCentros(1), wOutra);
    // Every line's centres add up to its value.
    for (const auto& l : teste::CentrosCustoLeituras(FBanco, 1)) EXPECT_EQ(l.find("linha sem a soma"), std::string::npos) << l;
    EXPECT_EQ(teste::CentrosCustoLeituras(FBanco, 2), wOutraLinhas);
    ConfereLivros("natureza 5405");
  }
}

// The F500 rows of the readings (the revenues of a company taxed on cash receipts, typed on the
// reading's screen): company 1's rows without a nature of revenue get 101, their CSTs 4 -> 6 (PIS)
// and 4 -> 7 (COFINS), and then hold what company 2's rows, saved with those values, hold; a row
// with another nature, or other CSTs, keeps them; twice the same; company 2's stay.
TEST_F(TrocaGlobalReducaoZComando, RegistrosF500DasLeituras) {
  std::string s;
  ASSERT_NO_FATAL_FAILURE(DuasEmpresasComLeituras());
  // Each reading's two F500 rows as its screen saves them: company 1's of nature none and 205 and of
  // CST 4 and 1; company 2's already of the values the replace gives.
  auto wGrava = [&](int prEmp, const std::vector<std::string>& prLinhas) {
    TComponent wDono(nullptr);
    for (const auto& l : Linhas("select BDCHAVE from OKA_EMP_TREDZ where BDCODEMP = " + std::to_string(prEmp) + " order by 1")) {
      auto* m = TOKA_EMP_TF500REDZMGR::CreateMgr(&wDono, true, false, false);
      m->CommandText("select * from OKA_EMP_TF500REDZ where BDCODEMP = " + std::to_string(prEmp) + " and BDCHAVE = " + l);
      int wOrdem = 0;
      for (const auto& r : prLinhas) {
        // nature (empty: none), CST of PIS, CST of COFINS, revenue
        std::vector<std::string> c;
        size_t a = 0, b;
        while ((b = r.find('|', a)) != std::string::npos) {
          c.push_back(r.substr(a, b - a));
          a = b + 1;
        }
        c.push_back(r.substr(a));
        m->Append();
        m->FN("BDCODEMP").SetAsInteger(prEmp);
        m->FN("BDCHAVE").SetAsInteger(std::stoi(l));
        m->FN("BDORDEMF500").SetAsInteger(++wOrdem);
        if (!c[0].empty()) m->FN("BDCODNATREC").SetAsInteger(std::stoi(c[0]));
        m->FN("BDCODCSTPIS").SetAsInteger(std::stoi(c[1]));
        m->FN("BDCODCSTCOF").SetAsInteger(std::stoi(c[2]));
        m->FN("BDVLRREC").SetAsCurrency(Currency::Parse(c[3]));
        m->Post();
      }
    }
  };
  wGrava(1, {"|4|4|1200.00", "205|1|1|30.00"});
  wGrava(2, {"101|6|7|1200.00", "205|1|1|30.00"});
  auto wF500 = [&](int prEmp) {
    return Linhas("select z.BDDATAREDZ, f.BDORDEMF500, f.BDCODNATREC, f.BDCODCSTPIS, f.BDCODCSTCOF, cast(f.BDVLRREC as "
                  "numeric(18,2)) from OKA_EMP_TF500REDZ f join OKA_EMP_TREDZ z on (z.BDCODEMP = f.BDCODEMP and "
                  "z.BDCHAVE = f.BDCHAVE) where f.BDCODEMP = " + std::to_string(prEmp) + " order by 1, 2");
  };
  const auto wOutra = wF500(2);
  ASSERT_EQ(wOutra.size(), 4u);
  ASSERT_NE(wF500(1), wOutra);
  ConfereLivros("F500 gravados");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    EXPECT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo reducao-z "
                      "--natureza-receita-f500-leitura :101 --cst-pis-f500 4:6 --cst-cofins-f500 4:7",
                      s),
              0)
        << s;
    EXPECT_NE(s.find("troca-global: empresa 1: lançamentos selecionados: 2; Troca realizada com sucesso!"),
              std::string::npos)
        << s;
    EXPECT_EQ(wF500(1), wOutra);
    EXPECT_EQ(wF500(2), wOutra);
    ConfereLivros("F500");
  }
}

}  // namespace TrocaGlobalReducaoZComandoTest_
}  // namespace escrita

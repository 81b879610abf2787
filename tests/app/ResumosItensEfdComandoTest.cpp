// The registers of the EFD ICMS/IPI file that sum a day's lines by item, as a user makes them
// ("banco criar", "empresa criar --perfil B", "importar sped" of the company's own month, "empresa
// sped-icms-ipi", "apurar icms-ipi", "exportar efd-icms-ipi"): the consolidated telecom items (D610
// of a D600 group) and the consumer notes' items (C321 of a C320) are one line per text the line
// writes, so an item an older database keeps twice (the second registration under its unit in
// lower case) gives one line with the amounts of both; a note's analytic lines (C320) are one per
// CST, CFOP and rate as written, so two natures of one CFOP give one; and the file keeps the
// layout's structure and the validator's rules (no key twice under one parent).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/EstruturaEfd.h"
#include "support/NFeTeste.h"
#include "support/RegrasEfdIcmsIpi.h"

namespace escrita {
namespace ResumosItensEfdComandoTest_ {

namespace fs = std::filesystem;

// The company's own month as its billing system wrote the EFD file: two model-22 exits of the 5th to
// one client (the monthly subscription S1 taxed at 25%, the second bill also with the exempt value
// added service S2) and one of the 12th.
std::vector<std::string> ArquivoTelecom() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|TELECOMUNICACOES|" + std::string(teste::nfe::cEmpresa) + "||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0150|F1|CLIENTE CORPORATIVO|01058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|S1|ASSINATURA MENSAL|||UN|09||||||",
      "|0200|S2|SERVICO DE VALOR ADICIONADO|||UN|09||||||",
      "|0990|7|",
      "|D001|0|",
      "|D500|1|0|F1|22|00|1||700|05032024|05032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|250,00||6,50|30,00||1|",
      "|D510|1|S1|0104|1,000|UN|1000,00|0,00|000|5303|1000,00|25,00|250,00|0,00|0,00|0|F1|6,50|30,00||",
      "|D590|000|5303|25,00|1000,00|1000,00|250,00|0,00|0,00|0,00||",
      "|D500|1|0|F1|22|00|1||701|05032024|05032024|1734,56|0,00|1734,56|0,00|0,00|0,00|1234,56|308,64||8,02|37,04||1|",
      "|D510|1|S1|0104|2,000|UN|1234,56|0,00|000|5303|1234,56|25,00|308,64|0,00|0,00|0|F1|8,02|37,04||",
      "|D510|2|S2|0104|1,000|UN|500,00|0,00|040|5303|0,00|0,00|0,00|0,00|0,00|0|F1|0,00|0,00||",
      "|D590|000|5303|25,00|1234,56|1234,56|308,64|0,00|0,00|0,00||",
      "|D590|040|5303|0,00|500,00|0,00|0,00|0,00|0,00|0,00||",
      "|D500|1|0|F1|22|00|1||702|12032024|12032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|250,00||6,50|30,00||1|",
      "|D510|1|S1|0104|1,000|UN|1000,00|0,00|000|5303|1000,00|25,00|250,00|0,00|0,00|0|F1|6,50|30,00||",
      "|D590|000|5303|25,00|1000,00|1000,00|250,00|0,00|0,00|0,00||"};
  w.push_back("|D990|" + std::to_string(w.size() - 6) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ResumosItensEfd : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    TBancoCriadoComandoTeste::SetUp();
    CriaBanco("resumos.fdb");
  }
  // The profile B company with its month imported from its own file.
  void EmpresaComMes(const std::vector<std::string>& prArquivo) {
    std::string s;
    ASSERT_EQ(Escrita(std::string("empresa criar --codigo 1 --nome Empresa --cnpj ") + teste::nfe::cEmpresa +
                          " --uf SP --municipio 3550308 --perfil B",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("mes.txt", prArquivo)), s), 0) << s;
    ConfereLivros("importar sped");
  }
  // An older database keeps item prItem twice: a second registration, under the unit registered in
  // lower case, names the product lines of prItemLinhas in the exit numbered prNumero. No command
  // makes such a pair (every import finds an item by its code and a unit whatever its case), so this
  // one step is written as that database has it.
  void SegundoCadastro(const std::string& prItem, const std::string& prItemLinhas, int prNumero) {
    {
      TConexaoBanco c;
      c.Conecta(FBanco.string());
      const long long wUn = c.ValorSQL("select max(BDCODUNIMED) + 1 from TUNIDADEMEDIDA").AsInt64Def();
      c.ExecSQL("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (" + std::to_string(wUn) +
                ", 'un', 'Unidade')");
      const std::string wProd = std::to_string(
          c.ValorSQL("select max(cast(BDCODPROD as integer)) + 1 from TCADPRO_VINC where BDCODEMP = 1").AsInt64Def());
      c.ExecSQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODSAIDA, BDCODUNIMED) select BDCODEMP, '" +
                wProd + "', BDDESCPROD, BDCODSAIDA, " + std::to_string(wUn) +
                " from TCADPRO_VINC where BDCODEMP = 1 and trim(BDCODSAIDA) = '" + prItem + "'");
      c.ExecSQL("update OKA_EMP_TMOVPROSAI p set p.BDCODPROD = " + wProd +
                " where p.BDCODEMP = 1 and p.BDCODPROD = (select cast(v.BDCODPROD as integer) from TCADPRO_VINC v where"
                " v.BDCODEMP = 1 and trim(v.BDCODSAIDA) = '" + prItemLinhas + "' and v.BDCODPROD <> '" + wProd +
                "') and exists (select 1 from OKA_EMP_TMOVSAI h where h.BDCODEMP = p.BDCODEMP and h.BDCHAVE = p.BDCHAVE"
                " and h.BDNUMDOCINI = " + std::to_string(prNumero) + ")");
    }
    ConfereLivros("segundo cadastro do item");
    ApuraMes();
  }
  // The company's file settings and the month's assessment, as before an export.
  void ApuraMes() {
    std::string s;
    ASSERT_EQ(Escrita(std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s), 0)
        << s;
    ASSERT_EQ(Escrita("apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0) << s;
  }
  // The month's file exported twice: the same bytes, the layout's structure and the validator's
  // rules kept, the lines of prRegs as prEsperado, the unit declared once.
  void ConfereArquivo(std::initializer_list<const char*> prRegs, const std::vector<std::string>& prEsperado) {
    std::string wPrimeiro;
    for (int wVez : {1, 2}) {
      SCOPED_TRACE("vez " + std::to_string(wVez));
      const std::string f = Exporta("efd" + std::to_string(wVez) + ".txt");
      ASSERT_FALSE(f.empty());
      EXPECT_EQ(teste::ProblemasEstruturaEfd(f), std::vector<std::string>{}) << f;
      EXPECT_EQ(teste::ProblemasRegrasEfdIcmsIpi(f), std::vector<std::string>{}) << f;
      EXPECT_EQ(Registros(f, prRegs), prEsperado) << f;
      EXPECT_EQ(Registros(f, {"0190"}).size(), 1u) << f;
      if (wVez == 1) wPrimeiro = f;
      else EXPECT_EQ(f, wPrimeiro);
    }
    ConfereLivros("exportar efd-icms-ipi");
  }
  std::string Exporta(const std::string& prNome) {
    std::string s;
    const fs::path wArquivo = FPasta / prNome;
    EXPECT_EQ(Escrita("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                          teste::EmAspasShell(wArquivo.string()),
                      s),
              0)
        << s;
    std::ifstream f(wArquivo, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
  }
  static std::vector<std::string> Registros(const std::string& prArquivo, std::initializer_list<const char*> prRegs) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasEfd(prArquivo))
      for (const char* r : prRegs)
        if (l.rfind("|" + std::string(r) + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

TEST_F(ResumosItensEfd, AnItemRegisteredTwiceIsOneD610LineOfItsGroupWithTheAmountsOfBoth) {
  EmpresaComMes(ArquivoTelecom());
  SegundoCadastro("S1", "S1", 701);
  // The 5th: S1 of both bills in one line (1.000,00 + 1.234,56, quantities 1 + 2, PIS 6,50 + 8,02,
  // COFINS 30,00 + 37,04), the service S2 apart; the 12th: S1 alone. The telecom exits are not
  // written one by one.
  ConfereArquivo({"D500", "D600", "D610", "D690"},
                 {"|D600|22|3550308|1|||2|05032024|2734,56|0,00|2734,56|0,00|0,00|0,00|2234,56|558,64|14,52|67,04|",
                  "|D610|0104|S1|3|UN|2234,56|0,00|000|5303|25,00|2234,56|558,64|0,00|0,00|0,00|14,52|67,04||",
                  "|D610|0104|S2|1|UN|500,00|0,00|040|5303|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                  "|D690|000|5303|25,00|2234,56|2234,56|558,64|0,00|0,00|0,00||",
                  "|D690|040|5303|0,00|500,00|0,00|0,00|0,00|0,00|0,00||",
                  "|D600|22|3550308|1|||1|12032024|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|250,00|6,50|30,00|",
                  "|D610|0104|S1|1|UN|1000,00|0,00|000|5303|25,00|1000,00|250,00|0,00|0,00|0,00|6,50|30,00||",
                  "|D690|000|5303|25,00|1000,00|1000,00|250,00|0,00|0,00|0,00||"});
}

// The company's consumer notes of one day (model 02, numbers 100 to 150) as its file summarises them:
// items P1 and P2 under one CST, nature and rate.
std::vector<std::string> ArquivoConsumidor() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|COMERCIO|" + std::string(teste::nfe::cEmpresa) + "||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|REFRIGERANTE LATA 350 ML|||UN|00|22021000||||",
      "|0200|P2|REFRIGERANTE GARRAFA 2 L|||UN|00|22021000||||",
      "|0990|5|",
      "|C001|0|",
      "|C300|02|1||100|150|15032024|1260,00|8,19|37,80||",
      "|C320|000|5102|18,00|1260,00|1260,00|226,80|0||",
      "|C321|P1|4|UN|1000,00|0|1000,00|180,00|6,50|30,00|",
      "|C321|P2|1|UN|260,00|0|260,00|46,80|1,69|7,80|"};
  w.push_back("|C990|" + std::to_string(w.size() - 5) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

TEST_F(ResumosItensEfd, AnItemRegisteredTwiceIsOneC321LineOfItsAnalyticLineWithTheAmountsOfBoth) {
  EmpresaComMes(ArquivoConsumidor());
  // The second registration of P1 names the line the file gave as P2.
  SegundoCadastro("P1", "P2", 100);
  ConfereArquivo({"C300", "C320", "C321"}, {"|C300|02|1||100|150|15032024|1260,00|8,19|37,80||",
                                            "|C320|000|5102|18,00|1260,00|1260,00|226,80|0,00||",
                                            "|C321|P1|5,00|UN|1260,00|0,00|1260,00|226,80|8,19|37,80|"});
}

// A line of a layout whose values are separated by commas: the columns given by their number (from
// 1), the others empty, each between prAspas.
std::string LinhaColunas(const std::map<int, std::string>& prValores, int prColunas, const std::string& prAspas) {
  std::string w;
  for (int c = 1; c <= prColunas; ++c) {
    if (c > 1) w += ",";
    const auto it = prValores.find(c);
    w += prAspas + (it == prValores.end() ? std::string() : it->second) + prAspas;
  }
  return w;
}

// A consumer note of the 5th (model 02, series 1, number 501) whose system books its two items under
// two natures of CFOP 5102 (5102000 and the office's variation 5102001), stored by "importar padrao"
// with its product lines by "importar produtos-lancamentos": its C320 is one line of CST 000, CFOP
// 5102 and 18 % with the amounts of both natures (1.000,00 + 1.234,56, ICMS 180,00 + 222,22), each
// item a C321 under it; the summary of the imported file stays as it was.
TEST_F(ResumosItensEfd, TwoNaturesOfOneCfopOnANoteAreOneC320LineWithTheAmountsOfBoth) {
  EmpresaComMes(ArquivoConsumidor());
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 1 --participante 12345678000195 --nome-participante Cliente --especie NFSE", s),
            0)
      << s;
  const std::map<int, std::string> wNota{{2, "12.345.678/0001-95"}, {3, "SP"}, {4, "20240305"}, {5, "501"}, {6, "501"},
                                         {7, "NFVC"}, {8, "1"}, {62, "V"}, {67, "02"}, {152, "11.222.333/0001-81"}};
  const std::map<int, std::string> wLinha{{3, "S"}, {4, "12345678000195"}, {6, "501"}, {7, "20240305"},
                                          {9, "1"}, {10, "NFVC"}, {11, "02"}};
  // Nature, value, ICMS; product, quantity.
  const struct {
    const char *Natureza, *Valor, *ICMS, *Produto, *Qtd;
  } cItens[] = {{"5102", "1000.00", "180.00", "P1", "4"}, {"5102001", "1234.56", "222.22", "P2", "3"}};
  std::vector<std::string> wSaidas, wProdutos;
  for (const auto& i : cItens) {
    auto n = wNota;
    n.insert({{9, i.Natureza}, {10, i.Valor}, {14, i.Valor}, {15, "18"}, {16, i.ICMS}});
    wSaidas.push_back(LinhaColunas(n, 273, "\""));
    auto p = wLinha;
    p.insert({{2, i.Produto}, {12, i.Qtd}, {13, i.Valor}, {14, "18"}, {16, i.Valor}, {19, i.Natureza}, {20, "000"},
              {33, i.ICMS}});
    wProdutos.push_back(LinhaColunas(p, 75, ""));
  }
  const std::string wPeriodo = " --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ";
  ASSERT_EQ(Escrita("importar padrao --tipo saidas" + wPeriodo + teste::EmAspasShell(GravaLinhas("saidas.txt", wSaidas)), s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar produtos-lancamentos" + wPeriodo +
                        teste::EmAspasShell(GravaLinhas("produtos.txt", wProdutos)),
                    s),
            0)
      << s;
  ConfereLivros("nota de duas naturezas");
  EXPECT_EQ(Linhas("select i.BDCODNAT, count(p.BDORDEMPRO) from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVSAI h on "
                   "h.BDCODEMP = i.BDCODEMP and h.BDCHAVE = i.BDCHAVE left join OKA_EMP_TMOVPROSAI p on p.BDCODEMP = "
                   "i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM where h.BDNUMDOCINI = 501 group by 1 "
                   "order by 1"),
            (std::vector<std::string>{"5102000|1", "5102001|1"}));
  ApuraMes();
  ConfereArquivo({"C300", "C320", "C321"}, {"|C300|02|1||501|501|05032024|2234,56|0,00|0,00||",
                                            "|C320|000|5102|18,00|2234,56|2234,56|402,22|0,00||",
                                            "|C321|P1|4,00|UN|1000,00|0,00|1000,00|180,00|0,00|0,00|",
                                            "|C321|P2|3,00|UN|1234,56|0,00|1234,56|222,22|0,00|0,00|",
                                            "|C300|02|1||100|150|15032024|1260,00|8,19|37,80||",
                                            "|C320|000|5102|18,00|1260,00|1260,00|226,80|0,00||",
                                            "|C321|P1|4,00|UN|1000,00|0,00|1000,00|180,00|6,50|30,00|",
                                            "|C321|P2|1,00|UN|260,00|0,00|260,00|46,80|1,69|7,80|"});
}

}  // namespace ResumosItensEfdComandoTest_
}  // namespace escrita

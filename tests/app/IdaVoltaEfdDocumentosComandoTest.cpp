// The month's documents of an EFD ICMS/IPI file there and back, on the shape real notes have: an
// own exit with two C190 lines (exempt goods of a foreign origin on 5101 and goods under ST on
// 5401), an import of two C190 lines of one CFOP and rate (national and foreign-origin CST), a sale
// with a reduced base, an entry with its items and their IPI, an entry with ST withheld by the
// supplier, an export to a party abroad and a freight bill the company issued with its carried load
// (D160: the sender's and the recipient's documents). "escrita importar sped" stores the file, the
// export gives the same documents back; that export read into a fresh database holding the same
// company (twice: the second run stores nothing) and exported again gives the same file, byte for
// byte. Ledger and orphan checks after every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConsultaTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace IdaVoltaEfdDocumentosComandoTest_ {

const char* const cCNPJ = "11222333000181";

// The access key of a note of prEmitente (model 55, or 57 for a freight bill), number prNumero.
std::string Chave(const std::string& prEmitente, int prNumero, const char* prModelo = "55") {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  return teste::ComDigitoChave("352403" + prEmitente + prModelo + "001" + n + "1" + "12345678");
}

// The month's file as the layout has it. The documents are those a fiscal office meets every month;
// every amount of a C100 adds up from its C190 lines.
std::vector<std::string> Arquivo() {
  const std::string e = cCNPJ;
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + e + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|C1|MERCADO BOM PRECO LTDA|01058|22333444000172||110042490114|3550308||RUA DAS FLORES|100||CENTRO|",
      "|0150|F1|DISTRIBUIDORA PAULISTA S/A|01058|12345678000190||111222333444|3550308||AV PAULISTA|1000||BELA VISTA|",
      "|0150|X1|Shanghai Trading Co., Ltd.|01600||||9999999||Nanjing Road|88||Huangpu|",
      "|0150|X2|Overseas Imports LLC|02496||||9999999||5th Avenue|100||New York|",
      "|0190|UN|Unidade|",
      "|0190|CX|Caixa com 12|",
      // The import registers products in upper case, as the export then writes them.
      "|0200|P1|ÓLEO DE SOJA REFINADO 900 ML|||CX|00|15079011|||||",
      "|0200|P2|AÇÚCAR CRISTAL 5 KG|||UN|00|17019900|||||",
      "|0990|11|",
      "|C001|0|",
      // An own exit: goods of foreign origin, exempt, on 5101 and goods under ST on 5401.
      "|C100|1|0|C1|55|00|1|1001|" + Chave(e, 1001) + "|04032024|04032024|3540,00|1|0,00|0,00|3400,00|0|0,00|0,00|"
      "0,00|1200,00|216,00|1680,00|140,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|070|5401|18,00|1340,00|1200,00|216,00|1680,00|140,00|0,00|0,00||",
      "|C190|540|5101|0,00|2200,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      // An import the company enters by its own note: national and foreign-origin goods of one CFOP
      // and rate; the note's total also has the import tax (700,00), which no C190 line carries.
      "|C100|0|0|X1|55|00|1|1002|" + Chave(e, 1002) + "|06032024|06032024|13200,00|1|0,00|0,00|12500,00|1|0,00|"
      "0,00|0,00|12500,00|2250,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|000|3102|18,00|4500,00|4500,00|810,00|0,00|0,00|0,00|0,00||",
      "|C190|200|3102|18,00|8000,00|8000,00|1440,00|0,00|0,00|0,00|0,00||",
      // A sale with a reduced base (42,7847 %).
      "|C100|1|0|C1|55|00|1|1003|" + Chave(e, 1003) + "|08032024|08032024|10000,00|1|0,00|0,00|10000,00|0|0,00|"
      "0,00|0,00|5721,53|1029,88|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|020|5102|18,00|10000,00|5721,53|1029,88|0,00|0,00|4278,47|0,00||",
      // An entry with its items and their IPI.
      "|C100|0|1|F1|55|00|1|5501|" + Chave("12345678000190", 5501) + "|11032024|12032024|2310,00|1|0,00|0,00|"
      "2100,00|1|0,00|0,00|0,00|2100,00|378,00|0,00|0,00|210,00|34,65|159,60|0,00|0,00|",
      "|C170|1|P1|ÓLEO DE SOJA REFINADO 900 ML|10,00000|CX|1500,00|0,00|0|000|1102||1500,00|18,00|270,00|0,00|"
      "0,00|0,00|0|50||1500,00|10,00|150,00|50|1500,00|1,6500|||24,75|50|1500,00|7,6000|||114,00||0,00|",
      "|C170|2|P2|AÇÚCAR CRISTAL 5 KG|100,00000|UN|600,00|0,00|0|000|1102||600,00|18,00|108,00|0,00|0,00|0,00|0|"
      "50||600,00|10,00|60,00|50|600,00|1,6500|||9,90|50|600,00|7,6000|||45,60||0,00|",
      "|C190|000|1102|18,00|2310,00|2100,00|378,00|0,00|0,00|0,00|210,00||",
      // An entry with ST withheld by the supplier.
      "|C100|0|1|F1|55|00|1|5502|" + Chave("12345678000190", 5502) + "|13032024|14032024|1180,00|1|0,00|0,00|"
      "1000,00|1|0,00|0,00|0,00|0,00|0,00|1500,00|180,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|010|1403|0,00|1180,00|0,00|0,00|1500,00|180,00|0,00|0,00||",
      // An export to a party abroad.
      "|C100|1|0|X2|55|00|1|1004|" + Chave(e, 1004) + "|15032024|15032024|25000,00|1|0,00|0,00|25000,00|0|0,00|"
      "0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|041|7101|0,00|25000,00|0,00|0,00|0,00|0,00|0,00|0,00||"};
  auto Conta = [&w](const std::string& prAbre) {
    size_t i = 0;
    while (w[i].rfind("|" + prAbre + "|", 0) != 0) ++i;
    return std::to_string(w.size() - i + 1);
  };
  w.push_back("|C990|" + Conta("C001") + "|");
  // A freight bill the company issued (a carrier), with the load it carried between two parties the
  // file names only there (by their documents).
  for (const std::string& l :
       {std::string("|D001|0|"),
        "|D100|1|0|C1|57|00|1||77|" + Chave(e, 77, "57") + "|18032024|18032024|0||1850,00|0,00|0|1850,00|1850,00|"
        "222,00|0,00|||3550308|3550308|",
        std::string("|D160||33444555000166|222333444555|3550308|44555666000144|333444555666|3550308|"),
        std::string("|D190|000|5353|12,00|1850,00|1850,00|222,00|0,00||")})
    w.push_back(l);
  w.push_back("|D990|" + Conta("D001") + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The file's lines in its own encoding (Latin-1, as every EFD file).
std::vector<std::string> Latin1(const std::vector<std::string>& prLinhas) {
  std::vector<std::string> w;
  for (const std::string& l : prLinhas) w.push_back(Utf8ToLatin1(l));
  return w;
}

// The documents of a file (blocks C and D), each a C100 or D100 line with the lines under it, in
// the order of their lines; each participant named by its 0150 name instead of its code (the export
// gives codes of its own). Without prSemApuracaoIPI, a C170 keeps IND_APUR and CST_IPI, which the
// export does not write yet.
std::vector<std::string> Documentos(const std::vector<std::string>& prLinhas, bool prSemApuracaoIPI = false) {
  std::map<std::string, std::string> wNomes;
  for (const std::string& l : prLinhas) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() > 3 && c[1] == "0150") wNomes[c[2]] = c[3];
  }
  std::vector<std::string> w;
  for (const std::string& l : prLinhas) {
    std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() < 2 || (c[1][0] != 'C' && c[1][0] != 'D') || c[1].ends_with("001") || c[1].ends_with("990")) continue;
    if ((c[1] == "C100" || c[1] == "D100") && c.size() > 4) c[4] = wNomes.count(c[4]) ? wNomes[c[4]] : "?" + c[4];
    if (prSemApuracaoIPI && c[1] == "C170" && c.size() > 20) c[19] = c[20] = "";
    std::string t;
    for (size_t i = 1; i < c.size(); ++i) t += "|" + c[i];
    if (c[1] == "C100" || c[1] == "D100" || w.empty()) w.push_back(t + "|\n");
    else w.back() += t + "|\n";
  }
  std::sort(w.begin(), w.end());
  return w;
}

std::string Junta(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const std::string& l : prLinhas) w += l.ends_with("\n") ? l : l + "\n";
  return w;
}

class IdaVoltaEfdDocumentosComando : public teste::TPastaTeste {
protected:
  teste::TBancoTeste FOrigem, FDestino;

  // The company in a database: registered by the command, its SPED parameters and its assessment
  // configuration.
  void Empresa(teste::TBancoTeste& prBanco) {
    std::string s;
    teste::InstalaConfiguracoesPadraoApuracao(prBanco.Conexao());
    ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                    "empresa criar --codigo 1 --nome Demo --cnpj " + std::string(cCNPJ) +
                                        " --uf SP --municipio 3550308",
                                    s),
              0)
        << s;
    prBanco.Conexao().ExecSQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = 1, BDCODCONFIPI = 1 WHERE BDCODEMP = 1");
    ASSERT_EQ(teste::ExecutaEscrita(prBanco, "empresa sped-icms-ipi --codigo 1 --desde 202301", s), 0) << s;
  }
  std::string Importa(teste::TBancoTeste& prBanco, const std::string& prArquivo) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "importar sped --empresa 1 " + teste::EmAspasShell(prArquivo), s), 0) << s;
    Confere(prBanco);
    return s;
  }
  // The month assessed and exported: the file's bytes.
  std::string Exporta(teste::TBancoTeste& prBanco, const std::string& prNome) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0)
        << s;
    const auto wArq = FPasta / prNome;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco,
                                    "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                                        teste::EmAspasShell(wArq.string()),
                                    s),
              0)
        << s;
    std::ifstream f(wArq, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_EQ(teste::ProblemasEstruturaEfd(t.str()), std::vector<std::string>{}) << t.str();
    Confere(prBanco);
    return t.str();
  }
  // What a database keeps of the documents without items: per item line of an exit (S) or an entry
  // (E), its note, nature, tax situation and accounting value, and the C190 rows under it (running
  // number, situation, operation value, reduced base); per D160 load, its parties' documents.
  std::vector<std::string> Guardado(teste::TBancoTeste& prBanco) {
    auto wLado = [&](const char* prLado, const char* prCab, const char* prItens, const char* prC190) {
      return teste::LinhasComoTexto(
          prBanco.Conexao(),
          std::string("SELECT '") + prLado + "', H.BDNUMDOCINI, I.BDCODNAT, T.BDCSTICMS, I.BDVLRCONTAB, "
          "(SELECT LIST(C.BDCODIGO || ':' || CT.BDCSTICMS || ':' || CAST(C.BDVLROPER AS NUMERIC(18, 2)) || ':' || "
          "CAST(C.BDVLRREDBC AS NUMERIC(18, 2)), ';') FROM " + prC190 + " C "
          "JOIN OKA_BASE_TTABCSTICMS CT ON CT.BDCODCSTICMS = C.BDCODCSTICMS "
          "WHERE C.BDCODEMP = I.BDCODEMP AND C.BDCHAVE = I.BDCHAVE AND C.BDORDEM = I.BDORDEM) "
          "FROM " + prItens + " I JOIN " + prCab + " H ON H.BDCODEMP = I.BDCODEMP AND H.BDCHAVE = I.BDCHAVE "
          "LEFT JOIN OKA_BASE_TTABCSTICMS T ON T.BDCODCSTICMS = I.BDCODCSTICMS "
          "WHERE I.BDCODEMP = 1 AND H.BDNUMDOCINI IN (1001, 1002, 1003) ORDER BY 2, 4");
    };
    std::vector<std::string> w = wLado("S", "OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TC190SAI");
    for (const std::string& l : wLado("E", "OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TC190ENT"))
      w.push_back(l);
    for (const std::string& l : teste::LinhasComoTexto(
             prBanco.Conexao(),
             "SELECT R.BDCGCTER, R.BDIETER, D.BDCGCTER, D.BDIETER FROM OKA_EMP_TD160CARGATRANS G "
             "JOIN TTERCEIRO R ON R.BDCODTER = G.BDCODTERREMETENTE "
             "JOIN TTERCEIRO D ON D.BDCODTER = G.BDCODTERDESTINATARIO WHERE G.BDCODEMP = 1"))
      w.push_back("D160|" + l);
    return w;
  }
  void Confere(teste::TBancoTeste& prBanco) {
    EXPECT_TRUE(teste::LivrosConferem(prBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(prBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(prBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(IdaVoltaEfdDocumentosComando, TheMonthsDocumentsComeBackAsTheFileGaveThemAndTheExportByteForByte) {
  Empresa(FOrigem);
  Empresa(FDestino);
  const std::string s0 = Importa(FOrigem, GravaLinhas("mes.txt", Latin1(Arquivo())));
  EXPECT_NE(s0.find("documentos importados: 7; "), std::string::npos) << s0;
  // Each C190 line is an item line of its own, with its situation, value and reduced base: the two
  // situations of one CFOP and rate of the import, the foreign-origin exempt goods and the ST goods
  // of one exit.
  const std::vector<std::string> wGuardado = Guardado(FOrigem);
  EXPECT_EQ(wGuardado, (std::vector<std::string>{
                           "S|1001|5401000|070|1340,00|1:070:1340.00:0.00",
                           "S|1001|5101000|540|2200,00|1:540:2200.00:0.00",
                           "S|1003|5102000|020|10000,00|1:020:10000.00:4278.47",
                           "E|1002|3102000|000|4500,00|1:000:4500.00:0.00",
                           "E|1002|3102000|200|8000,00|1:200:8000.00:0.00",
                           // The load's parties, registered by their documents.
                           "D160|33.444.555/0001-66|222333444555|44.555.666/0001-44|333444555666",
                       }));
  const std::string wPrimeiro = Exporta(FOrigem, "primeiro.txt");
  const std::vector<std::string> wLinhas = teste::LinhasEfd(wPrimeiro);
  EXPECT_EQ(Junta(Documentos(wLinhas, true)), Junta(Documentos(Latin1(Arquivo()), true))) << wPrimeiro;

  const std::string wArq = (FPasta / "primeiro.txt").string();
  const std::string s1 = Importa(FDestino, wArq);
  EXPECT_NE(s1.find("documentos importados: 7; já gravados: 0; inconsistentes: 0; recusados: 0"), std::string::npos)
      << s1;
  const std::string s2 = Importa(FDestino, wArq);
  EXPECT_NE(s2.find("documentos importados: 0; já gravados: 7; "), std::string::npos) << s2;
  EXPECT_EQ(Guardado(FDestino), wGuardado);
  const std::string wSegundo = Exporta(FDestino, "segundo.txt");
  EXPECT_EQ(wSegundo, wPrimeiro);
  EXPECT_EQ(Junta(teste::LinhasEfd(wSegundo)), Junta(wLinhas));
}

}  // namespace IdaVoltaEfdDocumentosComandoTest_
}  // namespace escrita

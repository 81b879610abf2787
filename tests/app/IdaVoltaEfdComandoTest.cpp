// The EFD ICMS/IPI file there and back through the commands, as an office moving a company to a new
// database does it: a month's file read by "escrita importar sped", assessed and exported by
// "escrita exportar efd-icms-ipi"; that file read into a fresh database holding the same company
// (twice: the second run stores nothing), assessed and exported again. The two exported files are
// equal line for line, and what the month's file said is in them (the inventory, exported under its
// date and reason, and the month's stock among it); ledger and orphan checks after each step. The
// same for a month of documents shaped like real notes, whose export comes back byte for byte.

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
namespace IdaVoltaEfdComandoTest_ {

const char* const cCNPJ = "11222333000181";

// A month of the company: entries with and without C170 (PIS and COFINS on the C100 line only), an
// entry with ICMS-ST withheld by the supplier, a supplier in a city the database lacks, an own exit,
// an import from and an export to a party abroad, a received electricity bill with its consumption
// class and two lines of one CFOP, a water bill with its class, an inventory taken before the
// taxation of the goods changed and the stock at the end of the month (block K of a company that is
// not industrial).
std::vector<std::string> Arquivo() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cCNPJ) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR UM|01058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0150|F2|FORNECEDOR MINEIRO|01058|33344455000183||0620000000000|3106200||RUA B|2||CENTRO|",
      "|0150|F3|DISTRIBUIDORA DE ENERGIA|01058|55566677000183||222|3550308||RUA C|3||CENTRO|",
      "|0150|F5|COMPANHIA DE SANEAMENTO|01058|77788899000183||333|3550308||RUA D|4||CENTRO|",
      // A customer abroad: a country of its own, no CNPJ or CPF, the layout's city of abroad.
      "|0150|F4|OVERSEAS TRADING LLC|02496||||9999999||5TH AVENUE|100||NEW YORK|",
      "|0190|UN|UNIDADE|",
      // The first with its genre (the NCM's chapter), the second without.
      "|0200|P1|PRODUTO UM|||UN|00|22030000||22|||",
      "|0200|P2|PRODUTO DOIS|||UN|01|22030000|||||",
      "|0990|11|",
      "|C001|0|",
      // With its items.
      "|C100|0|1|F1|55|00|1|10|35240312345678000438550010000000101000000013|05032024|06032024|120,00|0|0,00|0,00|"
      "120,00|9|0,00|0,00|0,00|110,00|19,80|0,00|0,00|0,00|1,98|9,12|0,00|0,00|",
      "|C170|1|P1|ITEM 1|1,00000|UN|60,00|0,00|0|000|1102||60,00|18,00|10,80|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|60,00|"
      "1,6500|||0,99|50|60,00|7,6000|||4,56||0,00|",
      "|C170|2|P2|ITEM 2|1,00000|UN|60,00|0,00|0|000|1102||50,00|18,00|9,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|50|60,00|"
      "1,6500|||0,99|50|60,00|7,6000|||4,56||0,00|",
      "|C190|000|1102|18,00|120,00|110,00|19,80|0,00|0,00|0,00|0,00||",
      // Without items: PIS and COFINS on the C100 line.
      "|C100|0|1|F2|55|00|1|11|31240333344455000183550010000000111000000018|07032024|08032024|200,00|0|0,00|0,00|"
      "200,00|9|0,00|0,00|0,00|200,00|24,00|0,00|0,00|0,00|3,30|15,20|0,00|0,00|",
      "|C190|000|2102|12,00|200,00|200,00|24,00|0,00|0,00|0,00|0,00||",
      // With ICMS-ST withheld by the supplier.
      "|C100|0|1|F1|55|00|1|12|35240312345678000438550010000000121000000018|09032024|10032024|118,00|0|0,00|0,00|"
      "100,00|9|0,00|0,00|0,00|0,00|0,00|150,00|18,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|010|1403|0,00|118,00|0,00|0,00|150,00|18,00|0,00|0,00||",
      // An own exit.
      "|C100|1|0|F1|55|00|1|20|35240311222333000181550010000000201000000029|12032024|12032024|300,00|0|0,00|0,00|"
      "300,00|9|0,00|0,00|0,00|300,00|54,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|000|5102|18,00|300,00|300,00|54,00|0,00|0,00|0,00|0,00||",
      // An import from the same party abroad (the company's own entry note) and an export to it.
      "|C100|0|0|F4|55|00|1|30|35240311222333000181550010000000301000000033|13032024|13032024|400,00|0|0,00|0,00|"
      "400,00|9|0,00|0,00|0,00|400,00|72,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|000|3102|18,00|400,00|400,00|72,00|0,00|0,00|0,00|0,00||",
      // An export to the customer abroad.
      "|C100|1|0|F4|55|00|1|21|35240311222333000181550010000000211000000026|14032024|14032024|500,00|0|0,00|0,00|"
      "500,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
      "|C190|041|7101|0,00|500,00|0,00|0,00|0,00|0,00|0,00|0,00||",
      // An electricity bill: class 01, taxed and exempt lines of one CFOP.
      "|C500|0|1|F3|06|00|1||01|123|05032024|06032024|250,00|0,00|250,00|0,00|0,00|0,00|200,00|36,00|0,00|0,00||0,00|"
      "0,00|1|01|",
      "|C590|000|1253|18,00|200,00|200,00|36,00|0,00|0,00|0,00||",
      "|C590|090|1253|0,00|50,00|0,00|0,00|0,00|0,00|0,00||",
      // A water bill: class 21 (commercial, R$ 50,01 to R$ 100,00), no ICMS.
      "|C500|0|1|F5|29|00|1||21|456|07032024|08032024|80,00|0,00|80,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|"
      "0,00|||",
      "|C590|090|1556|0,00|80,00|0,00|0,00|0,00|0,00|0,00||"};
  // Each block's closing line counts its lines.
  auto Conta = [&w](const std::string& prAbre) {
    size_t i = 0;
    while (w[i].rfind("|" + prAbre + "|", 0) != 0) ++i;
    return std::to_string(w.size() - i + 1);
  };
  w.push_back("|C990|" + Conta("C001") + "|");
  // The inventory taken the day before the taxation of the goods changed (reason 02, so each item
  // has its H020): an item of the company in its own hands, and goods of a supplier the company
  // holds.
  for (const char* l : {"|H001|0|", "|H005|29022024|60,00|02|", "|H010|P1|UN|10,000|5,000000|50,00|0||||50,00|",
                        "|H020|000|50,00|9,00|", "|H010|P2|UN|4,000|2,500000|10,00|2|F1|||10,00|",
                        "|H020|000|10,00|1,80|"})
    w.push_back(l);
  w.push_back("|H990|" + Conta("H001") + "|");
  // The stock at the end of the month (simplified layout), goods of the company the supplier holds
  // (a participant new to a fresh database) and a correction of February's stock.
  for (const char* l : {"|K001|0|", "|K010|0|", "|K100|01032024|31032024|", "|K200|31032024|P1|100,000|0||",
                        "|K200|31032024|P2|5,000|0||", "|K200|31032024|P2|2,000|1|F1|", "|K280|29022024|P1|3,000||0||"})
    w.push_back(l);
  w.push_back("|K990|" + Conta("K001") + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

// The lines of the inventory and of the stock (H005 to H020, K200, K280) of a file, each with its
// participant named by its 0150 name instead of its code (the export gives codes of its own).
std::vector<std::string> EstoqueEInventario(const std::vector<std::string>& prLinhas) {
  std::map<std::string, std::string> wNomes;
  for (const std::string& l : prLinhas) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() > 3 && c[1] == "0150") wNomes[c[2]] = c[3];
  }
  const std::map<std::string, size_t> wCampoParticipante = {{"H005", 0}, {"H010", 8}, {"H020", 0}, {"K200", 6},
                                                            {"K280", 7}};
  std::vector<std::string> w;
  for (const std::string& l : prLinhas) {
    std::vector<std::string> c = teste::CamposEfd(l);
    if (c.size() < 2 || !wCampoParticipante.count(c[1])) continue;
    const size_t p = wCampoParticipante.at(c[1]);
    if (p > 0 && p < c.size() && !c[p].empty()) c[p] = wNomes.count(c[p]) ? wNomes[c[p]] : "?" + c[p];
    std::string t;
    for (size_t i = 1; i < c.size(); ++i) t += "|" + c[i];
    w.push_back(t + "|");
  }
  return w;
}

// The access key of a note of prEmitente (model 55, or 57 for a freight bill), number prNumero.
std::string Chave(const std::string& prEmitente, int prNumero, const char* prModelo = "55") {
  char n[16];
  std::snprintf(n, sizeof n, "%09d", prNumero);
  return teste::ComDigitoChave("352403" + prEmitente + prModelo + "001" + n + "1" + "12345678");
}

// A month's file of the documents a fiscal office meets every month, as the layout has them: an own
// exit with two C190 lines (exempt goods of a foreign origin on 5101 and goods under ST on 5401), an
// import of two C190 lines of one CFOP and rate (national and foreign-origin CST), a sale with a
// reduced base, an entry with its items and their IPI, an entry with ST withheld by the supplier, an
// export to a party abroad and a freight bill the company issued with its carried load (D160: the
// sender's and the recipient's documents).
std::vector<std::string> ArquivoDocumentos() {
  const std::string e = cCNPJ;
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + e + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|C1|MERCADO BOM PRECO LTDA|01058|22333444000505||110042490114|3550308||RUA DAS FLORES|100||CENTRO|",
      "|0150|F1|DISTRIBUIDORA PAULISTA S/A|01058|12345678000438||111222333444|3550308||AV PAULISTA|1000||BELA VISTA|",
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
      "|C100|0|1|F1|55|00|1|5501|" + Chave("12345678000438", 5501) + "|11032024|12032024|2310,00|1|0,00|0,00|"
      "2100,00|1|0,00|0,00|0,00|2100,00|378,00|0,00|0,00|210,00|34,65|159,60|0,00|0,00|",
      "|C170|1|P1|ÓLEO DE SOJA REFINADO 900 ML|10,00000|CX|1500,00|0,00|0|000|1102||1500,00|18,00|270,00|0,00|"
      "0,00|0,00|0|50||1500,00|10,00|150,00|50|1500,00|1,6500|||24,75|50|1500,00|7,6000|||114,00||0,00|",
      "|C170|2|P2|AÇÚCAR CRISTAL 5 KG|100,00000|UN|600,00|0,00|0|000|1102||600,00|18,00|108,00|0,00|0,00|0,00|0|"
      "50||600,00|10,00|60,00|50|600,00|1,6500|||9,90|50|600,00|7,6000|||45,60||0,00|",
      "|C190|000|1102|18,00|2310,00|2100,00|378,00|0,00|0,00|0,00|210,00||",
      // An entry with ST withheld by the supplier.
      "|C100|0|1|F1|55|00|1|5502|" + Chave("12345678000438", 5502) + "|13032024|14032024|1180,00|1|0,00|0,00|"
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
        std::string("|D160||33444555000424|222333444555|3550308|44555666000696|333444555666|3550308|"),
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
std::vector<std::string> DocumentosDoArquivo(const std::vector<std::string>& prLinhas,
                                             bool prSemApuracaoIPI = false) {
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

// A month of communication documents as a telephone company's file gives them: a model-22 exit to
// a company with a taxed line at 25% and an exempt one (each D510 with its own situation and a D590
// per situation), and a model-22 service taken without ICMS (its D590 only).
std::vector<std::string> ArquivoComunicacao() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|" + std::string(cCNPJ) + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|CLIENTE CORPORATIVO|01058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0150|F3|OPERADORA DE TELEFONIA|01058|55566677000183||222|3550308||RUA C|3||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|S1|ASSINATURA MENSAL|||UN|09||||||",
      "|0200|S2|SERVICO DE VALOR ADICIONADO|||UN|09||||||",
      "|0990|9|",
      "|D001|0|",
      "|D500|1|0|F1|22|00|1||700|10032024|10032024|1500,00|0,00|1500,00|0,00|0,00|0,00|1000,00|250,00||0,00|0,00||1|",
      "|D510|1|S1|0104|1,000|UN|1000,00|0,00|000|5303|1000,00|25,00|250,00|0,00|0,00|0|F1|0,00|0,00||",
      "|D510|2|S2|0199|1,000|UN|500,00|0,00|040|5303|0,00|0,00|0,00|0,00|0,00|0|F1|0,00|0,00||",
      "|D590|000|5303|25,00|1000,00|1000,00|250,00|0,00|0,00|0,00||",
      "|D590|040|5303|0,00|500,00|0,00|0,00|0,00|0,00|0,00||",
      "|D500|0|1|F3|22|00|1||800|05032024|06032024|300,00|0,00|300,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00||1|",
      "|D590|041|1303|0,00|300,00|0,00|0,00|0,00|0,00|0,00||"};
  w.push_back("|D990|" + std::to_string(w.size() - 7) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

std::string Junta(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const std::string& l : prLinhas) w += l.ends_with("\n") ? l : l + "\n";
  return w;
}

class IdaVoltaEfdComando : public teste::TPastaTeste {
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
    ASSERT_EQ(teste::ExecutaEscrita(
                  prBanco, std::string("empresa sped-icms-ipi --codigo 1 --desde 202301") + teste::cOpcoesObrigacoes, s),
              0)
        << s;
  }
  std::string Importa(teste::TBancoTeste& prBanco, const std::string& prArquivo) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "importar sped --empresa 1 " + teste::EmAspasShell(prArquivo), s), 0) << s;
    Confere(prBanco);
    return s;
  }
  // The month assessed and exported (with the inventory of the month's file unless prSemInventario):
  // the file's bytes.
  std::string ExportaBytes(teste::TBancoTeste& prBanco, const std::string& prNome, bool prSemInventario = true) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco, "apurar icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31", s), 0)
        << s;
    const auto wArq = FPasta / prNome;
    EXPECT_EQ(teste::ExecutaEscrita(prBanco,
                                    std::string("exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 ") +
                                        (prSemInventario ? "" : "--inventario 29/02/2024 --motivo-inventario 02 ") +
                                        "--saida " + teste::EmAspasShell(wArq.string()),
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
  // The month and its inventory exported: the file's lines.
  std::vector<std::string> Exporta(teste::TBancoTeste& prBanco, const std::string& prNome) {
    return teste::LinhasEfd(ExportaBytes(prBanco, prNome, false));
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
  // The party abroad is registered once, with its country and the state of abroad, and both its
  // import and its export name it.
  void Estrangeiro(teste::TBancoTeste& prBanco) {
    TConexaoBanco& c = prBanco.Conexao();
    EXPECT_EQ(c.ValorSQL("SELECT COUNT(*) FROM TTERCEIRO WHERE BDNOMETER = 'OVERSEAS TRADING LLC'").AsInt64Def(), 1);
    EXPECT_EQ(c.ValorSQL("SELECT T.BDCODPAIS || '|' || U.BDSIGLAUF || '|' || COALESCE(T.BDCGCTER, '') FROM TTERCEIRO T "
                         "JOIN TUF U ON U.BDCODUF = T.BDCODUF WHERE T.BDNOMETER = 'OVERSEAS TRADING LLC'")
                  .AsStringDef(),
              "2496|EX|");
    EXPECT_EQ(c.ValorSQL("SELECT T.BDNOMETER FROM OKA_EMP_TMOVSAI S JOIN TTERCEIRO T ON T.BDCODTER = S.BDCODTER "
                         "WHERE S.BDCODEMP = 1 AND S.BDNUMDOCINI = '21'")
                  .AsStringDef(),
              "OVERSEAS TRADING LLC");
    EXPECT_EQ(c.ValorSQL("SELECT T.BDNOMETER FROM OKA_EMP_TMOVENT E JOIN TTERCEIRO T ON T.BDCODTER = E.BDCODTER "
                         "WHERE E.BDCODEMP = 1 AND E.BDNUMDOCINI = '30'")
                  .AsStringDef(),
              "OVERSEAS TRADING LLC");
  }
  long long Documentos(teste::TBancoTeste& prBanco) {
    return prBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1").AsInt64Def() +
           prBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1").AsInt64Def();
  }
};

TEST_F(IdaVoltaEfdComando, TheExportedFileComesBackTheSameFromAFreshDatabase) {
  Empresa(FOrigem);
  Empresa(FDestino);
  Importa(FOrigem, GravaLinhas("arquivo.txt", Arquivo()));
  ASSERT_EQ(Documentos(FOrigem), 8);
  const std::vector<std::string> wPrimeiro = Exporta(FOrigem, "primeiro.txt");
  std::string wTexto;
  for (const std::string& l : wPrimeiro) wTexto += l + "\r\n";
  // What the month's file said is in the exported one: the PIS and COFINS of the entry without
  // items, the ST withheld by the supplier, the city new to the database, the bill's class as the
  // layout codes it and both its lines.
  std::vector<std::vector<std::string>> wC100, wC500, wC590;
  std::map<std::string, std::vector<std::string>> w0150;  // by name
  std::map<std::string, std::string> wTiposItem;          // 0200 TIPO_ITEM by item code
  std::map<std::string, std::string> wGeneros;            // 0200 COD_GEN by item code
  for (const std::string& l : wPrimeiro) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c[1] == "0150") w0150[c[3]] = c;
    if (c[1] == "0200" && c.size() > 7) wTiposItem[c[2]] = c[7];
    if (c[1] == "0200" && c.size() > 10) wGeneros[c[2]] = c[10];
    if (c[1] == "C100") wC100.push_back(c);
    if (c[1] == "C500") wC500.push_back(c);
    if (c[1] == "C590") wC590.push_back(c);
  }
  bool wSemItens = false;
  for (const auto& c : wC100)
    if (c.size() > 27 && c[8] == "11") {
      wSemItens = true;
      EXPECT_EQ(c[26], "3,30") << wTexto;   // VL_PIS
      EXPECT_EQ(c[27], "15,20") << wTexto;  // VL_COFINS
    }
  EXPECT_TRUE(wSemItens) << wTexto;
  // The customer abroad keeps its country, no document, the city of abroad, and its export keeps
  // it.
  ASSERT_TRUE(w0150.count("OVERSEAS TRADING LLC")) << wTexto;
  const std::vector<std::string>& wExt = w0150["OVERSEAS TRADING LLC"];
  EXPECT_EQ(wExt[4] + "|" + wExt[5] + "|" + wExt[6] + "|" + wExt[8], "2496|||9999999") << wTexto;
  bool wExportacao = false;
  for (const auto& c : wC100)
    if (c.size() > 8 && (c[8] == "21" || c[8] == "30")) {
      wExportacao = true;
      EXPECT_EQ(c[4], wExt[2]) << wTexto;  // COD_PART
    }
  EXPECT_TRUE(wExportacao) << wTexto;
  Estrangeiro(FOrigem);
  ASSERT_TRUE(w0150.count("FORNECEDOR MINEIRO")) << wTexto;
  EXPECT_EQ(w0150["FORNECEDOR MINEIRO"][8], "3106200") << wTexto;  // COD_MUN
  bool wST = false;
  for (const auto& c : wC100) {
    if (c.size() > 24 && c[8] == "12") {
      wST = true;
      EXPECT_EQ(c[23], "150,00") << wTexto;  // VL_BC_ICMS_ST
      EXPECT_EQ(c[24], "18,00") << wTexto;   // VL_ICMS_ST
    }
  }
  EXPECT_TRUE(wST) << wTexto;
  // The products the file registered keep the item type it gave them (the validator refuses an
  // empty one).
  EXPECT_EQ(wTiposItem, (std::map<std::string, std::string>{{"P1", "00"}, {"P2", "01"}})) << wTexto;
  // and the genre it gave the first; none is made up for the second.
  EXPECT_EQ(wGeneros, (std::map<std::string, std::string>{{"P1", "22"}, {"P2", ""}})) << wTexto;
  ASSERT_EQ(wC500.size(), 2u) << wTexto;
  std::map<std::string, std::string> wClasses;  // COD_CONS by model
  for (const auto& c : wC500) wClasses[c[5]] = c[9];
  EXPECT_EQ(wClasses, (std::map<std::string, std::string>{{"06", "01"}, {"29", "21"}})) << wTexto;
  ASSERT_EQ(wC590.size(), 3u) << wTexto;
  std::vector<std::string> wOperacoes;  // VL_OPR
  for (const auto& c : wC590) wOperacoes.push_back(c[5]);
  std::sort(wOperacoes.begin(), wOperacoes.end());
  EXPECT_EQ(wOperacoes, (std::vector<std::string>{"200,00", "50,00", "80,00"})) << wTexto;
  // The inventory and the stock come out as the month's file gave them, each holder its own: the
  // possession of every item (IND_PROP, IND_EST) kept.
  EXPECT_EQ(EstoqueEInventario(wPrimeiro), EstoqueEInventario(Arquivo())) << wTexto;
  EXPECT_EQ(FOrigem.Conexao()
                .ValorSQL("SELECT LIST(I.BDCODPOSSE || ':' || P.BDCODPOSSEEX || ':' || COALESCE(T.BDNOMETER, ''), ';') "
                          "FROM (SELECT * FROM OKA_EMP_TMOVINV WHERE BDCODEMP = 1 ORDER BY BDCODPOSSE) I "
                          "LEFT JOIN OKA_BASE_TTABCODPOS P ON P.BDCODPOSSE = I.BDCODPOSSE "
                          "LEFT JOIN TTERCEIRO T ON T.BDCODTER = I.BDCODTER")
                .AsStringDef(),
            "1:0:;3:2:FORNECEDOR UM");
  const std::string wArqPrimeiro = GravaLinhas("primeiro-lido.txt", wPrimeiro);

  const std::string s = Importa(FDestino, wArqPrimeiro);
  EXPECT_NE(s.find("documentos importados: 8; "), std::string::npos) << s;
  // The supplier is new to the fresh database: the goods it holds are not told as of an unknown holder.
  EXPECT_EQ(s.find("possuidor/proprietário"), std::string::npos) << s;
  // A second run finds every document (by access key, or by model, series, number, participant and
  // date for the bill): nothing is stored twice.
  const std::string s2 = Importa(FDestino, wArqPrimeiro);
  EXPECT_NE(s2.find("documentos importados: 0; já gravados: 8; "), std::string::npos) << s2;
  EXPECT_EQ(Documentos(FDestino), 8);
  Estrangeiro(FDestino);
  const std::vector<std::string> wSegundo = Exporta(FDestino, "segundo.txt");

  // The company is the same in both databases, its participants and products are registered in the
  // order of the file: the second file is the first, line for line (no line differs).
  EXPECT_EQ(wSegundo, wPrimeiro) << wTexto;
}

// The inventory options refused before any work, each with its reason (exit 2): a reason outside
// the layout's 01 to 06, a reason without a date, a date after the period.
TEST_F(IdaVoltaEfdComando, InventoryOptionsOutsideTheLayoutAreRefusedWithTheirReason) {
  Empresa(FOrigem);
  const std::string wBase = "exportar efd-icms-ipi --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --saida " +
                            teste::EmAspasShell((FPasta / "x.txt").string());
  const struct {
    const char* Opcoes;
    const char* Mensagem;
  } cCasos[] = {
      {" --inventario 2024-02-29 --motivo-inventario 07", "Motivo do inventário inválido: \"07\" (01 a 06)."},
      {" --inventario 2024-02-29 --motivo-inventario x1", "Motivo do inventário inválido: \"x1\" (01 a 06)."},
      {" --motivo-inventario 02", "--motivo-inventario pede a data do inventário em --inventario."},
      {" --inventario 2024-04-01", "Data do inventário posterior ao fim do período: \"2024-04-01\"."},
  };
  for (const auto& c : cCasos) {
    std::string s;
    EXPECT_EQ(teste::ExecutaEscrita(FOrigem, wBase + c.Opcoes, s), 2) << c.Opcoes << "\n" << s;
    EXPECT_NE(s.find(c.Mensagem), std::string::npos) << c.Opcoes << "\n" << s;
  }
  EXPECT_FALSE(std::filesystem::exists(FPasta / "x.txt"));
}

// The month's documents come back from their file as the file gave them, and the export of a fresh
// database holding the same company is the same file, byte for byte (twice: the second run stores
// nothing).
TEST_F(IdaVoltaEfdComando, TheMonthsDocumentsComeBackAsTheFileGaveThemAndTheExportByteForByte) {
  Empresa(FOrigem);
  Empresa(FDestino);
  const std::string s0 = Importa(FOrigem, GravaLinhas("mes.txt", Latin1(ArquivoDocumentos())));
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
                           "D160|33.444.555/0004-24|222333444555|44.555.666/0006-96|333444555666",
                       }));
  const std::string wPrimeiro = ExportaBytes(FOrigem, "primeiro.txt");
  const std::vector<std::string> wLinhas = teste::LinhasEfd(wPrimeiro);
  EXPECT_EQ(Junta(DocumentosDoArquivo(wLinhas, true)), Junta(DocumentosDoArquivo(Latin1(ArquivoDocumentos()), true)))
      << wPrimeiro;

  const std::string wArq = (FPasta / "primeiro.txt").string();
  const std::string s1 = Importa(FDestino, wArq);
  EXPECT_NE(s1.find("documentos importados: 7; já gravados: 0; inconsistentes: 0; recusados: 0"), std::string::npos)
      << s1;
  const std::string s2 = Importa(FDestino, wArq);
  EXPECT_NE(s2.find("documentos importados: 0; já gravados: 7; "), std::string::npos) << s2;
  EXPECT_EQ(Guardado(FDestino), wGuardado);
  const std::string wSegundo = ExportaBytes(FDestino, "segundo.txt");
  EXPECT_EQ(wSegundo, wPrimeiro);
  EXPECT_EQ(Junta(teste::LinhasEfd(wSegundo)), Junta(wLinhas));
}

// The ICMS situation each communication document's line was stored with reaches its D510 and D590
// as the file gave it (an exempt line stays 040 beside the taxed 000, a service taken without ICMS
// 041), and the file read back into a fresh database exports the same document lines.
TEST_F(IdaVoltaEfdComando, CommunicationDocumentsKeepTheSituationOfEachLine) {
  Empresa(FOrigem);
  Empresa(FDestino);
  const std::vector<std::string> wArquivo = ArquivoComunicacao();
  const std::string s0 = Importa(FOrigem, GravaLinhas("comunicacao.txt", wArquivo));
  EXPECT_NE(s0.find("documentos importados: 2; "), std::string::npos) << s0;
  const std::string wPrimeiro = ExportaBytes(FOrigem, "primeiro.txt");
  const std::vector<std::string> wLinhas = teste::LinhasEfd(wPrimeiro);
  std::vector<std::string> wSituacoes;
  for (const std::string& l : wLinhas) {
    const std::vector<std::string> c = teste::CamposEfd(l);
    if (c[1] == "D510" && c.size() > 9) wSituacoes.push_back("D510|" + c[3] + "|" + c[9]);
    if (c[1] == "D590" && c.size() > 3) wSituacoes.push_back("D590|" + c[2] + "|" + c[3]);
  }
  std::sort(wSituacoes.begin(), wSituacoes.end());
  EXPECT_EQ(wSituacoes, (std::vector<std::string>{"D510|S1|000", "D510|S2|040", "D590|000|5303", "D590|040|5303",
                                                  "D590|041|1303"}))
      << wPrimeiro;
  // The item and analytic lines are the file's (the participant of a D510 named by the export's own code).
  auto Linhas = [](const std::vector<std::string>& prLinhas) {
    std::vector<std::string> w;
    for (const std::string& l : prLinhas) {
      std::vector<std::string> c = teste::CamposEfd(l);
      if (c[1] != "D510" && c[1] != "D590") continue;
      if (c[1] == "D510" && c.size() > 17) c[17] = "";
      std::string t;
      for (size_t i = 1; i < c.size(); ++i) t += "|" + c[i];
      w.push_back(t + "|");
    }
    std::sort(w.begin(), w.end());
    return w;
  };
  EXPECT_EQ(Junta(Linhas(wLinhas)), Junta(Linhas(wArquivo))) << wPrimeiro;
  Importa(FDestino, (FPasta / "primeiro.txt").string());
  std::vector<std::string> wBlocoD;
  for (const std::string& l : wLinhas)
    if (l.rfind("|D", 0) == 0) wBlocoD.push_back(l);
  std::vector<std::string> wBlocoDSegundo;
  for (const std::string& l : teste::LinhasEfd(ExportaBytes(FDestino, "segundo.txt")))
    if (l.rfind("|D", 0) == 0) wBlocoDSegundo.push_back(l);
  EXPECT_EQ(Junta(wBlocoDSegundo), Junta(wBlocoD));
}

}  // namespace IdaVoltaEfdComandoTest_
}  // namespace escrita

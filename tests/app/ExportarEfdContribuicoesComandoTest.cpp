// "escrita exportar efd-contribuicoes" and "escrita empresa sped-contribuicoes" as a user runs them:
// NF-e entries stored by "escrita importar nfe" for two companies, the parameters saved by the
// command, one file per company under the driver's name, closed by a block 9 that agrees with the
// file; the second export byte-equal; a company without parameters named with the command to run;
// the folder checked before any work; the refused command lines; NF-e purchases and sales of
// several PIS/COFINS situations, a cancelled sale and an NFC-e imported by the command, in block C
// with their establishment's registries, another company's file with its own notes only, and the
// file imported by "escrita importar sped" into another database and exported again.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CTeTeste.h"
#include "app/ComandoTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ChaveAcessoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/ConteudoEfdContribuicoes.h"
#include "support/EstruturaEfdContribuicoes.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ExportarEfdContribuicoesComandoTest_ {

namespace fs = std::filesystem;

class ExportarEfdContribuicoesComando : public teste::TComandoTeste {
protected:
  // The bytes of a file; an exported file is checked against the layout on every read.
  std::string Le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    if (p.filename().string().rfind("SPED_CONTRIBUICOES_", 0) == 0) {
      EXPECT_EQ(teste::ProblemasEstruturaEfdContribuicoes(s.str()), std::vector<std::string>{}) << p;
      EXPECT_EQ(teste::ProblemasConteudoEfdContribuicoes(s.str()), std::vector<std::string>{}) << p;
    }
    return s.str();
  }
  std::vector<std::string> Arquivos(const fs::path& p) {
    std::vector<std::string> w;
    for (const auto& a : fs::directory_iterator(p)) w.push_back(a.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

// Block 9 recounted from the file: one 9900 per register with its line count, 9999 with the file's
// lines; every block framed by X001 and X990 with its own count; lines end with CR LF.
void ConfereTotais(const std::string& prArquivo) {
  std::vector<std::string> wLinhas;
  for (size_t a = 0; a < prArquivo.size();) {
    const size_t b = prArquivo.find("\r\n", a);
    ASSERT_NE(b, std::string::npos) << "linha sem CR LF no fim";
    wLinhas.push_back(prArquivo.substr(a, b - a));
    a = b + 2;
  }
  ASSERT_FALSE(wLinhas.empty());
  EXPECT_EQ(wLinhas.front().rfind("|0000|", 0), 0u);
  std::map<std::string, int> wContagem, w9900, wPorBloco;
  for (const std::string& l : wLinhas) {
    const std::string wReg = l.substr(1, 4);
    wContagem[wReg]++;
    wPorBloco[wReg.substr(0, 1)]++;
    if (l.rfind("|9900|", 0) == 0) {
      const size_t p = l.find('|', 6);
      w9900[l.substr(6, p - 6)] = std::stoi(l.substr(p + 1));
    }
  }
  EXPECT_EQ(w9900, wContagem);
  EXPECT_EQ(wLinhas.back(), "|9999|" + std::to_string(wLinhas.size()) + "|");
  for (const std::string& l : wLinhas)
    if (l.size() > 5 && l.substr(2, 3) == "990") {
      const std::string b = l.substr(1, 1);
      EXPECT_EQ(l, "|" + b + "990|" + std::to_string(wPorBloco[b]) + "|");
    }
}

TEST_F(ExportarEfdContribuicoesComando, OneFilePerCompanyTwiceTheSameAndTheCompanyWithoutParametersNamed) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 2 --itens 3 --pasta " +
                        teste::EmAspasShell((FPasta / "n1").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  ConfereLivros();
  const fs::path wSaida = FPasta / "saida";
  fs::create_directory(wSaida);
  const std::string wArgs = " --inicio 2024-03-01 --fim 31/03/2024 --pasta " + teste::EmAspasShell(wSaida.string());

  // Neither company has parameters yet: no file, the line says what to run, exit 1.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1" + wArgs, s), 1) << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 1: sem parâmetros em 03/2024; use \"escrita empresa "
                   "sped-contribuicoes --codigo 1 --desde 202403 --incidencia 1|2|3 --criterio 1|2|3\" e exporte de "
                   "novo.\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("EFD Contribuições 03/2024: 0 arquivo(s) gravado(s) de 1 empresa(s).\n"), std::string::npos) << s;
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{});

  // The parameters by the command, as the screen keeps them: incidence 1 stored as 0, criterion 3.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1 --criterio 3", s), 0) << s;
  EXPECT_NE(s.find("Parâmetros da EFD Contribuições da empresa 1 gravados, a partir de 01/2024."), std::string::npos)
      << s;
  {
    const auto r = FBanco.Conexao().ConsultaSQL(
        "select BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCODCRIT from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 1");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1].AsInteger(), 202401);
    EXPECT_EQ(r[0][2].AsInteger(), 0);
    EXPECT_EQ(r[0][3].AsInteger(), 3);
  }
  // The same month again changes that row; another month adds one.
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 3 --criterio 3", s), 0) << s;
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202405 --incidencia 2 --criterio 1", s), 0) << s;
  EXPECT_EQ(FBanco.Conexao()
                .ValorSQL("select list(BDINCTRIB || '/' || BDCODCRIT, ' ') from (select BDINCTRIB, BDCODCRIT from "
                          "OKA_INT_TSPED_PIS_COFINS where BDCODEMP = 1 order by BDREFERENCIA)")
                .AsString(),
            "2/3 1/1");

  // Company 1 gets its file under the driver's name; company 2, without parameters, none: exit 1.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2" + wArgs, s), 1) << s;
  const std::string wNome = "SPED_CONTRIBUICOES_000001_032024.txt";
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{wNome}) << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 1, 03/2024: " + (wSaida / wNome).string() + " gravado; registros: "),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("EFD Contribuições da empresa 2: sem parâmetros em 03/2024;"), std::string::npos) << s;
  EXPECT_NE(s.find("EFD Contribuições 03/2024: 1 arquivo(s) gravado(s) de 2 empresa(s).\n"), std::string::npos) << s;
  const std::string wPrimeiro = Le(wSaida / wNome);
  ConfereTotais(wPrimeiro);
  EXPECT_NE(wPrimeiro.find("|0000|"), std::string::npos);
  EXPECT_NE(wPrimeiro.find("|01032024|31032024|Demo|11222333000181|SP|"), std::string::npos) << wPrimeiro;
  // The period's incidence in 0110 (3: both regimes), and no SCP file or work folder left behind.
  EXPECT_NE(wPrimeiro.find("\r\n|0110|3|"), std::string::npos) << wPrimeiro;
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);

  // The second run, company 1 alone, writes the same bytes over it: exit 0.
  EXPECT_EQ(Escrita("exportar efd-contribuicoes --empresa 1" + wArgs, s), 0) << s;
  EXPECT_EQ(Le(wSaida / wNome), wPrimeiro);
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{wNome});
  ConfereLivros();
}

// ---- goods documents as they come: NF-e purchases and sales of several CST, an NFC-e, a cancelled
// sale, another company's purchase

const char* const cEmpresa1 = "11222333000181";
const char* const cEmpresa2 = "11444777000161";
const char* const cFornecedor = "12345678000438";
const char* const cCliente = "98765432000198";

std::string ChaveNFe(const std::string& prEmit, const std::string& prModelo, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  return teste::ComDigitoChave("352403" + prEmit + prModelo + "001" + n + "1" + "12345678");
}

// One product line: code, CFOP, value, PIS/COFINS situation and, when taxed, the rates in percent.
struct TItemNota {
  std::string Produto, CFOP, Valor, CST, AliqPIS = "0.00", AliqCOFINS = "0.00";
  std::string Frete = "", IPI = "";
};

std::string Dinheiro(double v) {
  char b[32];
  snprintf(b, sizeof b, "%.2f", v);
  return b;
}

std::string NotaNFe(const std::string& prEmit, const std::string& prDest, const std::string& prModelo, int prNumero,
                    const std::vector<TItemNota>& prItens) {
  const std::string k = ChaveNFe(prEmit, prModelo, prNumero);
  auto parte = [&](const char* tag, const char* end, const std::string& doc) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>São Paulo</xMun>"
           "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  std::string wDets;
  double wTotal = 0, wFrete = 0, wIPI = 0;
  int n = 0;
  for (const TItemNota& i : prItens) {
    const double v = std::stod(i.Valor), f = i.Frete.empty() ? 0 : std::stod(i.Frete),
                 ipi = i.IPI.empty() ? 0 : std::stod(i.IPI);
    wTotal += v + f + ipi;
    wFrete += f;
    wIPI += ipi;
    const bool wTributado = i.CST == "01" || i.CST == "02" || i.CST == "50";
    const std::string wBase = wTributado ? i.Valor : "0.00";
    auto imposto = [&](const char* t, const std::string& aliq) {
      const std::string T = t;
      const std::string wValor = Dinheiro(std::stod(wBase) * std::stod(aliq) / 100);
      if (i.CST == "04" || i.CST == "06" || i.CST == "07" || i.CST == "08" || i.CST == "09")
        return "<" + T + "><" + T + "NT><CST>" + i.CST + "</CST></" + T + "NT></" + T + ">";
      const std::string wGrupo = T + (i.CST == "01" || i.CST == "02" ? "Aliq" : "Outr");
      return "<" + T + "><" + wGrupo + "><CST>" + i.CST + "</CST><vBC>" + wBase + "</vBC><p" + T + ">" + aliq +
             "</p" + T + "><v" + T + ">" + wValor + "</v" + T + "></" + wGrupo + "></" + T + ">";
    };
    wDets += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + i.Produto + "</cProd><cEAN>SEM GTIN</cEAN><xProd>Produto " +
             i.Produto + "</xProd><NCM>22021000</NCM><CFOP>" + i.CFOP + "</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
             "<vUnCom>" + Dinheiro(v / 2) + "</vUnCom><vProd>" + i.Valor + "</vProd><cEANTrib>SEM GTIN</cEANTrib>"
             "<uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>" + Dinheiro(v / 2) + "</vUnTrib>" +
             (i.Frete.empty() ? "" : "<vFrete>" + i.Frete + "</vFrete>") + "<indTot>1</indTot></prod><imposto>"
             "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" + i.Valor + "</vBC><pICMS>18.00</pICMS>"
             "<vICMS>" + Dinheiro(v * 0.18) + "</vICMS></ICMS00></ICMS>" +
             (i.IPI.empty() ? "" : "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>" + i.Valor + "</vBC><pIPI>10.00</pIPI><vIPI>" +
                                       i.IPI + "</vIPI></IPITrib></IPI>") +
             imposto("PIS", i.AliqPIS) + imposto("COFINS", i.AliqCOFINS) + "</imposto></det>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>" + prModelo +
         "</mod><serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>2024-03-05T10:00:00-03:00</dhEmi>"
         "<tpNF>1</tpNF><idDest>1</idDest><finNFe>1</finNFe><indFinal>" + (prModelo == "65" ? "1" : "0") +
         "</indFinal></ide>" + parte("emit", "enderEmit", prEmit) + parte("dest", "enderDest", prDest) + wDets +
         "<total><ICMSTot><vFrete>" + Dinheiro(wFrete) + "</vFrete><vIPI>" + Dinheiro(wIPI) + "</vIPI><vNF>" +
         Dinheiro(wTotal) + "</vNF></ICMSTot></total><transp><modFrete>" + (wFrete > 0 ? "0" : "9") +
         "</modFrete></transp></infNFe></NFe><protNFe><infProt><chNFe>" + k +
         "</chNFe><dhRecbto>2024-03-05T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

std::string Cancelamento(const std::string& prChave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
         "<evento><infEvento><chNFe>" + prChave + "</chNFe><dhEvento>2024-03-20T09:00:00-03:00</dhEvento>"
         "<tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><cStat>135</cStat></infEvento>"
         "</retEvento></procEventoNFe>";
}

// The lines of a register, in file order.
std::vector<std::vector<std::string>> Registros(const std::string& prArquivo, const std::string& prReg) {
  std::vector<std::vector<std::string>> w;
  for (const std::string& l : teste::LinhasEfd(prArquivo))
    if (l.rfind("|" + prReg + "|", 0) == 0) {
      std::vector<std::string> c = teste::CamposEfd(l);
      c.erase(c.begin());
      c.pop_back();
      w.push_back(c);
    }
  return w;
}

TEST_F(ExportarEfdContribuicoesComando, ImportedNotesGoToBlockCWithTheirRegistriesTwiceTheSame) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // The official PIS/COFINS situations come with every database.
  const fs::path wNotas = FPasta / "notas", wOutra = FPasta / "outra";
  fs::create_directory(wNotas);
  fs::create_directory(wOutra);
  auto Grava = [](const fs::path& p, const std::string& prTexto) { std::ofstream(p, std::ios::binary) << prTexto; };
  // A purchase with credit (CST 50) carrying freight, and a line without credit (70).
  Grava(wNotas / "compra.xml",
        NotaNFe(cFornecedor, cEmpresa1, "55", 10,
                {{"A1", "5102", "1000.00", "50", "1.65", "7.60", "50.00"}, {"A2", "5102", "200.00", "70"}}));
  // A sale taxed at the basic rates and at rate zero (06); a sale cancelled by its event.
  Grava(wNotas / "venda.xml", NotaNFe(cEmpresa1, cCliente, "55", 20,
                                      {{"V1", "5102", "500.00", "01", "1.65", "7.60"}, {"V2", "5102", "300.00", "06"}}));
  Grava(wNotas / "venda-cancelada.xml",
        NotaNFe(cEmpresa1, cCliente, "55", 21, {{"V1", "5102", "90.00", "01", "1.65", "7.60"}}));
  Grava(wNotas / "cancelamento.xml", Cancelamento(ChaveNFe(cEmpresa1, "55", 21)));
  // A consumer sale (NFC-e) of two lines of one situation and CFOP.
  Grava(wNotas / "nfce.xml", NotaNFe(cEmpresa1, cCliente, "65", 30,
                                     {{"V1", "5102", "40.00", "01", "1.65", "7.60"}, {"V2", "5102", "60.00", "01", "1.65", "7.60"}}));
  Grava(wOutra / "compra2.xml",
        NotaNFe(cFornecedor, cEmpresa2, "55", 40, {{"B1", "5102", "700.00", "50", "1.65", "7.60"}}));
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell(wNotas.string()), s), 0) << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 2 " + teste::EmAspasShell(wOutra.string()), s), 0) << s;
  ConfereLivros();
  // The nature of revenue of the zero-rated sale (M410/M810), given to its product by command; the
  // natures' table is not yet one the database comes with, so its row is the office's.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 101, '06')");
  ASSERT_EQ(Escrita("produtos alterar --empresa 1 --codigo V2 --natureza-receita 101", s), 0) << s;
  for (int e : {1, 2})
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + std::to_string(e) +
                          " --desde 202401 --incidencia 3 --criterio 3",
                      s),
              0)
        << s;
  const fs::path wSaida = FPasta / "saida";
  fs::create_directory(wSaida);
  const std::string wArgs = " --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(wSaida.string());
  ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2" + wArgs, s), 0) << s;
  const std::string wArq1 = Le(wSaida / "SPED_CONTRIBUICOES_000001_032024.txt");
  const std::string wArq2 = Le(wSaida / "SPED_CONTRIBUICOES_000002_032024.txt");
  ConfereTotais(wArq1);
  ConfereTotais(wArq2);
  // Nothing of the procedures is left for the next run.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED_INCO").AsInt64(), 0);

  auto Participante = [&](const std::string& prCNPJ) {
    return FBanco.Conexao()
        .ValorSQL("select coalesce(min(BDCODTER), 0) from TTERCEIRO where replace(replace(replace(BDCGCTER, '.', ''),"
                  " '/', ''), '-', '') = '" + prCNPJ + "'")
        .AsString();
  };
  const std::string wFornecedor = Participante(cFornecedor), wCliente = Participante(cCliente);
  ASSERT_NE(wFornecedor, "0");
  ASSERT_NE(wCliente, "0");

  // Company 1: one establishment, the purchase, the two sales and the NFC-e.
  const auto wC010 = Registros(wArq1, "C010");
  ASSERT_EQ(wC010.size(), 1u);
  EXPECT_EQ(wC010[0][1], cEmpresa1);
  const auto wC100 = Registros(wArq1, "C100");
  ASSERT_EQ(wC100.size(), 4u) << wArq1;
  // The purchase: third party's issue, its participant, the sums of its lines and its freight.
  EXPECT_EQ(wC100[0], (std::vector<std::string>{"C100", "0", "1", wFornecedor, "55", "00", "1", "10",
                                                ChaveNFe(cFornecedor, "55", 10), "05032024", "05032024", "1250,00",
                                                wC100[0][12], "0,00", "0,00", "1200,00", wC100[0][16], "50,00", "0,00",
                                                "0,00", "1200,00", "216,00", "0,00", "0,00", "0,00", "16,50",
                                                "76,00", "0,00", "0,00"}))
      << wArq1;
  const auto wC170 = Registros(wArq1, "C170");
  ASSERT_EQ(wC170.size(), 4u) << wArq1;
  // CST 50 with its base, rates and values; CST 70 without.
  EXPECT_EQ(std::vector<std::string>(wC170[0].begin() + 24, wC170[0].end()),
            (std::vector<std::string>{"50", "1000,00", "1,6500", "", "", "16,50", "50", "1000,00", "7,6000", "", "",
                                      "76,00", ""}));
  EXPECT_EQ(std::vector<std::string>(wC170[1].begin() + 24, wC170[1].begin() + 31),
            (std::vector<std::string>{"70", "0,00", "0,0000", "", "", "0,00", "70"}));
  EXPECT_EQ(wC170[0][2], "A1");
  EXPECT_EQ(wC170[0][5], "UN");
  EXPECT_EQ(wC170[0][10], "1102");
  // The sale: own issue, the customer, CST 01 and 06.
  EXPECT_EQ((std::vector<std::string>(wC100[1].begin(), wC100[1].begin() + 9)),
            (std::vector<std::string>{"C100", "1", "0", wCliente, "55", "00", "1", "20", ChaveNFe(cEmpresa1, "55", 20)}));
  EXPECT_EQ(wC100[1][25], "8,25");
  EXPECT_EQ(wC100[1][26], "38,00");
  EXPECT_EQ(wC170[2][24], "01");
  EXPECT_EQ(wC170[2][29], "8,25");
  EXPECT_EQ(wC170[3][24], "06");
  EXPECT_EQ(wC170[3][10], "5102");
  // The cancelled sale: its identification only.
  EXPECT_EQ(wC100[2], (std::vector<std::string>{"C100", "1", "0", "", "55", "02", "1", "21",
                                                ChaveNFe(cEmpresa1, "55", 21), "", "", "", "", "", "", "", "", "", "",
                                                "", "", "", "", "", "", "", "", "", ""}));
  // The NFC-e: no participant, its two lines summed in one C175 and no C170.
  EXPECT_EQ(wC100[3][4], "65");
  EXPECT_EQ(wC100[3][3], "");
  const auto wC175 = Registros(wArq1, "C175");
  ASSERT_EQ(wC175.size(), 1u);
  EXPECT_EQ(wC175[0], (std::vector<std::string>{"C175", "5102", "100,00", "0,00", "01", "100,00", "1,6500", "", "",
                                                "1,65", "01", "100,00", "7,6000", "", "", "7,60", "", ""}));
  // Block 0 declares what the lines name, under the establishment: both participants, the items.
  std::vector<std::string> wItens;
  for (const auto& r : Registros(wArq1, "0200")) wItens.push_back(r[1]);
  EXPECT_EQ(wItens, (std::vector<std::string>{"A1", "A2", "V1", "V2"}));
  EXPECT_EQ(Registros(wArq1, "0150").size(), 2u);

  // Company 2's file holds its own purchase only.
  const auto wC100Outra = Registros(wArq2, "C100");
  ASSERT_EQ(wC100Outra.size(), 1u);
  EXPECT_EQ(wC100Outra[0][8], ChaveNFe(cFornecedor, "55", 40));
  EXPECT_EQ(Registros(wArq2, "C010")[0][1], cEmpresa2);
  EXPECT_EQ(wArq2.find(ChaveNFe(cEmpresa1, "55", 20)), std::string::npos);

  // The same export again: the same bytes.
  ASSERT_EQ(Escrita("exportar efd-contribuicoes --empresa 1,2" + wArgs, s), 0) << s;
  EXPECT_EQ(Le(wSaida / "SPED_CONTRIBUICOES_000001_032024.txt"), wArq1);
  EXPECT_EQ(Le(wSaida / "SPED_CONTRIBUICOES_000002_032024.txt"), wArq2);
  ConfereLivros();

  // The round trip: company 1's file imported by "escrita importar sped" into another database that
  // holds the same company, exported again. The same file, but for the product descriptions of
  // 0200, which the SPED import keeps upper-cased as the registry of a SPED file's items.
  teste::TBancoTeste wOutro;
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP "
                                          "--municipio 3550308", s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 3 --criterio 3", s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "importar sped --empresa 1 " +
                                              teste::EmAspasShell((wSaida / "SPED_CONTRIBUICOES_000001_032024.txt").string()),
                                  s),
            0)
      << s;
  // The file's natures of revenue (M410/M810) are no product's in the other database: its user gives
  // the zero-rated product its own, as in the first.
  wOutro.Conexao().ExecSQL("insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC, BDCST) values (1, 101, '06')");
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "produtos alterar --empresa 1 --codigo V2 --natureza-receita 101", s), 0) << s;
  const fs::path wVolta = FPasta / "volta";
  fs::create_directory(wVolta);
  ASSERT_EQ(teste::ExecutaEscrita(wOutro, "exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 "
                                          "--pasta " + teste::EmAspasShell(wVolta.string()),
                                  s),
            0)
      << s;
  // Blocks 0 and C line by line, but for the NFC-e (C100 of model 65 with its C175) and C990: the
  // SPED import keeps no product lines of an NFC-e's C175 (its value and taxes come back otherwise);
  // the other blocks carry no document.
  auto Comparaveis = [](const std::string& prArquivo) {
    std::vector<std::string> w;
    bool wNFCe = false;
    for (const std::string& l : teste::LinhasEfd(prArquivo)) {
      if (l.rfind("|C100|", 0) == 0) wNFCe = teste::CamposEfd(l)[5] == "65";
      if (l.rfind("|0", 0) != 0 && l.rfind("|C", 0) != 0) continue;
      if (l.rfind("|C990|", 0) == 0 || (wNFCe && (l.rfind("|C100|", 0) == 0 || l.rfind("|C175|", 0) == 0))) continue;
      w.push_back(l);
    }
    return w;
  };
  const std::vector<std::string> wIda = Comparaveis(wArq1),
                                 wDeVolta = Comparaveis(Le(wVolta / "SPED_CONTRIBUICOES_000001_032024.txt"));
  ASSERT_EQ(wDeVolta.size(), wIda.size()) << ::testing::PrintToString(wDeVolta);
  for (size_t i = 0; i < wIda.size(); ++i) {
    if (wIda[i].rfind("|0200|", 0) == 0) {
      std::vector<std::string> a = teste::CamposEfd(wIda[i]), b = teste::CamposEfd(wDeVolta[i]);
      for (char& ch : a[3]) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(a, b) << i;
      continue;
    }
    EXPECT_EQ(wDeVolta[i], wIda[i]) << i;
  }
  EXPECT_TRUE(teste::LivrosConferem(wOutro.Conexao()));
  const auto o = teste::OrfaosDocumentos(wOutro.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// Ctrl-C once the first company's file is written: the run ends after the company it is on, says so
// in one line and exits 1; no file reaches the folder, no work folder and no procedure row stay.
// CT-e taken by the company, imported by "escrita importar cte" (no PIS/COFINS data yet): each one
// D100 under the company's D010, with its carrier as participant (0150) and the CT-e's key, values
// and ICMS, no D101/D105; block D opened, counted in block 9; the second export the same bytes.
TEST_F(ExportarEfdContribuicoesComando, CteTakenByTheCommandComeOutInD100) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const fs::path wCtes = FPasta / "ctes";
  fs::create_directories(wCtes);
  for (int n : {7, 3}) {
    std::ofstream(wCtes / ("c" + std::to_string(n) + ".xml"), std::ios::binary)
        << teste::cte::CTeComando("12345678000438", "11222333000181", n);
  }
  ASSERT_EQ(Escrita("importar cte --empresa 1 " + teste::EmAspasShell(wCtes.string()), s), 0) << s;
  ConfereLivros();
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 1 --criterio 3", s), 0) << s;
  const fs::path wSaida = FPasta / "saida";
  fs::create_directory(wSaida);
  const std::string wArgs = "exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta ";
  ASSERT_EQ(Escrita(wArgs + teste::EmAspasShell(wSaida.string()), s), 0) << s;
  const std::string wArquivo = Le(wSaida / "SPED_CONTRIBUICOES_000001_032024.txt");
  ConfereTotais(wArquivo);
  std::vector<std::string> wD;
  for (const std::string& l : teste::LinhasEfd(wArquivo))
    if (l.rfind("|D", 0) == 0) wD.push_back(l);
  ASSERT_EQ(wD.size(), 5u) << wArquivo;
  EXPECT_EQ(wD[0], "|D001|0|");
  EXPECT_EQ(wD[1], "|D010|11222333000181|");
  // The documents in the order of their numbers; the participant's code, then the fixed fields
  // (freight by the recipient, the taker: "2").
  for (int i = 0; i < 2; ++i) {
    const int n = i == 0 ? 3 : 7;
    const std::string& l = wD[static_cast<size_t>(2 + i)];
    ASSERT_EQ(l.rfind("|D100|0|1|", 0), 0u) << l;
    const size_t p = l.find('|', 10);
    const std::string wPart = l.substr(10, p - 10);
    EXPECT_FALSE(wPart.empty()) << l;
    EXPECT_NE(wArquivo.find("|0150|" + wPart + "|Parte 12345678000438|"), std::string::npos) << wArquivo;
    EXPECT_EQ(l.substr(p), "|57|00|1||" + std::to_string(n) + "|" + teste::cte::ChaveComando("12345678000438", n) +
                               "|05032024|05032024|0||80,00|0,00|2|80,00|80,00|9,60|0,00|||")
        << l;
  }
  EXPECT_EQ(wD[4], "|D990|5|");
  EXPECT_NE(wArquivo.find("|9900|D100|2|"), std::string::npos);
  EXPECT_EQ(wArquivo.find("|D101|"), std::string::npos);
  // Again: the same bytes.
  ASSERT_EQ(Escrita(wArgs + teste::EmAspasShell(wSaida.string()), s), 0) << s;
  EXPECT_EQ(Le(wSaida / "SPED_CONTRIBUICOES_000001_032024.txt"), wArquivo);
  ConfereLivros();
}

// Block A round trip: company 1's empty file completed with a service provided and one taken
// (A100 with its A170 rows, the participants and the service item in block 0), imported by
// "escrita importar sped", exported again: the same A100 and A170 lines, counted in block 9.
TEST_F(ExportarEfdContribuicoesComando, ServicesOfAnImportedFileComeBackInBlockA) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  // The credit-base natures and credit origins by their own keys, the layout's codes beside them.
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TAB_BC_CRED (BDNAT_BC_CRED, BDDESCRICAO, BDNAT_BC_CRED_EXP) values (13,"
                           " 'Serviços utilizados como insumo', 3)");
  FBanco.Conexao().ExecSQL("insert into OKA_BASE_TAB_IND_ORIG_CRED (BDIND_ORIG_CRED, BDINDICADOR, BDDESCRICAO) values (5,"
                           " 0, 'Operação no mercado interno')");
  ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202401 --incidencia 3 --criterio 3", s), 0) << s;
  const fs::path wIda = FPasta / "ida", wVolta = FPasta / "volta";
  fs::create_directory(wIda);
  fs::create_directory(wVolta);
  const std::string wArgs = "exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta ";
  ASSERT_EQ(Escrita(wArgs + teste::EmAspasShell(wIda.string()), s), 0) << s;
  const std::string wVazio = Le(wIda / "SPED_CONTRIBUICOES_000001_032024.txt");
  // The services, as another program's file carries them.
  const std::vector<std::string> wServicos{
      "|A010|11222333000181|",
      "|A100|1|0|C1|00|1||501||05032024|05032024|1000,00|0|0,00|1000,00|16,50|1000,00|76,00|0,00|0,00|0,00|",
      "|A170|1|S1|Consultoria|600,00|0,00|||01|600,00|1,6500|9,90|01|600,00|7,6000|45,60|||",
      "|A170|2|S1|Consultoria|400,00|0,00|||01|400,00|1,6500|6,60|01|400,00|7,6000|30,40|||",
      "|A100|0|1|F1|00|1||77||07032024|07032024|300,00|0|0,00|300,00|4,95|300,00|22,80|0,00|0,00|0,00|",
      "|A170|1|S1|Consultoria|300,00|0,00|03|0|50|300,00|1,6500|4,95|50|300,00|7,6000|22,80|||"};
  std::string wArquivo;
  for (const std::string& l : teste::LinhasEfd(wVazio)) {
    if (l == "|A001|1|") {
      wArquivo += "|A001|0|\r\n";
      for (const std::string& a : wServicos) wArquivo += a + "\r\n";
      continue;
    }
    if (l.rfind("|A990|", 0) == 0) {
      wArquivo += "|A990|" + std::to_string(wServicos.size() + 2) + "|\r\n";
      continue;
    }
    wArquivo += l + "\r\n";
    if (l.rfind("|0140|", 0) == 0)
      wArquivo += "|0150|C1|Cliente Ltda|01058|12345678000438|||3550308||Rua A|1||Centro|\r\n"
                  "|0150|F1|Fornecedor Ltda|01058|98765432000198|||3550308||Rua B|2||Centro|\r\n"
                  "|0190|UN|Unidade|\r\n"
                  "|0200|S1|Consultoria|||UN|09|||00||\r\n";
  }
  const fs::path wEntrada = FPasta / "servicos.txt";
  std::ofstream(wEntrada, std::ios::binary) << wArquivo;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(wEntrada.string()), s), 0) << s;
  ConfereLivros();
  ASSERT_EQ(Escrita(wArgs + teste::EmAspasShell(wVolta.string()), s), 0) << s;
  const std::string wDeVolta = Le(wVolta / "SPED_CONTRIBUICOES_000001_032024.txt");
  ConfereTotais(wDeVolta);
  std::vector<std::string> wA;
  for (const std::string& l : teste::LinhasEfd(wDeVolta))
    if (l.rfind("|A100|", 0) == 0 || l.rfind("|A170|", 0) == 0) wA.push_back(l);
  std::vector<std::string> wEsperado(wServicos.begin() + 1, wServicos.end());
  // The participants come back under their codes of this database.
  for (std::string& l : wA) {
    if (l.rfind("|A100|", 0) != 0) continue;
    std::vector<std::string> c = teste::CamposEfd(l);
    c[4] = c[8] == "501" ? "C1" : "F1";
    l.clear();
    for (size_t i = 1; i + 1 < c.size(); ++i) l += "|" + c[i];
    l += "|";
  }
  EXPECT_EQ(wA, wEsperado) << wDeVolta;
}

TEST_F(ExportarEfdContribuicoesComando, CtrlCLeavesNoFile) {
  std::string s;
  constexpr int cEmpresas = 12;
  for (int e = 1; e <= cEmpresas; ++e) {
    char wCnpj[16];
    snprintf(wCnpj, sizeof wCnpj, "%08d0001", 11222300 + e);
    std::string wDoc = wCnpj;
    // The two check digits of the CNPJ.
    for (int d = 0; d < 2; ++d) {
      int wSoma = 0;
      for (size_t i = 0; i < wDoc.size(); ++i) wSoma += (wDoc[wDoc.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
      const int r = wSoma % 11;
      wDoc += static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    }
    ASSERT_EQ(Escrita("empresa criar --codigo " + std::to_string(e) + " --nome Empresa" + std::to_string(e) +
                          " --cnpj " + wDoc + " --uf SP --municipio 3550308",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo " + std::to_string(e) +
                          " --desde 202401 --incidencia 3 --criterio 3",
                      s),
              0)
        << s;
  }
  ASSERT_EQ(Escrita("gerar nfe --empresa 1 --quantidade 20 --itens 5 --pasta " +
                        teste::EmAspasShell((FPasta / "n1").string()),
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfe --empresa 1 " + teste::EmAspasShell((FPasta / "n1").string()), s), 0) << s;
  const fs::path wSaida = FPasta / "saida";
  fs::create_directory(wSaida);
  std::string wLista;
  for (int e = 1; e <= cEmpresas; ++e) wLista += (e > 1 ? "," : "") + std::to_string(e);
  const std::string wComando = teste::EmAspasShell(ESCRITA_EXECUTAVEL) + " exportar efd-contribuicoes --empresa " +
                               wLista + " --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                               teste::EmAspasShell(wSaida.string()) + " --banco " + teste::EmAspasShell(FBanco.Arquivo());
  FBanco.Conexao().Desconecta();
  // A file of the run in its work folder (the first company done).
  auto ArquivoNaPastaDeTrabalho = [&]() {
    std::error_code e;
    for (const auto& d : fs::directory_iterator(wSaida, e))
      if (d.path().filename().string().rfind(".efd-contribuicoes.", 0) == 0)
        for (const auto& a : fs::directory_iterator(d.path(), e))
          if (a.path().filename().string().rfind("SPED_CONTRIBUICOES_", 0) == 0) return true;
    return false;
  };
  s.clear();
  int wStatus = -1;
  bool wEnviado = false;
  const std::string wShell =
      "sh -c " + teste::EmAspasShell(wComando + " 2>&1 & p=$!; echo \"pid=$p\"; wait $p; echo \"rc=$?\"") + " 2>&1";
  if (FILE* p = ::popen(wShell.c_str(), "r")) {
    char wLinha[1024];
    if (std::fgets(wLinha, sizeof wLinha, p) && std::string(wLinha).rfind("pid=", 0) == 0) {
      const long wPid = std::stol(std::string(wLinha).substr(4));
      // Until the first file is there, or the run is over.
      while (!ArquivoNaPastaDeTrabalho() && ::kill(static_cast<pid_t>(wPid), 0) == 0) ::usleep(2000);
      wEnviado = ::kill(static_cast<pid_t>(wPid), SIGINT) == 0;
    }
    while (std::fgets(wLinha, sizeof wLinha, p)) s += wLinha;
    wStatus = ::pclose(p);
  }
  FBanco.Conexao().Conecta(FBanco.Arquivo());
  ASSERT_TRUE(wEnviado) << s;
  ASSERT_TRUE(WIFEXITED(wStatus)) << s;
  EXPECT_NE(s.find("escrita: interrompido (Ctrl-C): nenhum arquivo gravado.\n"), std::string::npos) << s;
  EXPECT_NE(s.find("rc=1"), std::string::npos) << s;
  EXPECT_EQ(s.find("gravado; registros"), std::string::npos) << s;
  EXPECT_EQ(s.find("shutdown"), std::string::npos) << s;
  EXPECT_EQ(Arquivos(wSaida), std::vector<std::string>{});
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64(), 0);
  ConfereLivros();
}

TEST_F(ExportarEfdContribuicoesComando, RefusedCommandLinesAndAMissingFolder) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  const std::string p = " --pasta " + teste::EmAspasShell(FPasta.string());
  struct TCaso {
    std::string Args;
    int Saida;
    const char* Texto;
  };
  for (const TCaso& c : std::vector<TCaso>{
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-04-30" + p, 2, "Período inválido"},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-10 --fim 2024-03-01" + p, 2, "Período inválido"},
           {"exportar efd-contribuicoes --empresa x --inicio 2024-03-01 --fim 2024-03-31" + p, 2, ""},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --retificadora ''" + p, 2,
            "Recibo da escrituração retificada inválido"},
           {"exportar efd-contribuicoes --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                teste::EmAspasShell((FPasta / "nao-existe").string()),
            1, "Pasta inexistente"},
           {"exportar efd-contribuicoes --empresa 77 --inicio 2024-03-01 --fim 2024-03-31" + p, 1, "escrita empresa criar"},
           {"empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202413 --incidencia 1 --criterio 3", 2, "Mês inválido"},
           {"empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202403 --incidencia 0 --criterio 3", 2,
            "Código da incidência tributária inválido"},
           {"empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202403 --incidencia 1 --criterio 4", 2,
            "Critério de escrituração inválido"},
           {"empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 1 --desde 202403 --incidencia 1", 2, ""},
           {"empresa sped-contribuicoes --natureza-pj 00 --atividade 2 --codigo 77 --desde 202403 --incidencia 1 --criterio 3", 1,
            "Empresa inexistente: 77"}}) {
    EXPECT_EQ(Escrita(c.Args, s), c.Saida) << c.Args << "\n" << s;
    EXPECT_NE(s.find(c.Texto), std::string::npos) << c.Args << "\n" << s;
  }
  EXPECT_EQ(Arquivos(FPasta), std::vector<std::string>{});
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_INT_TSPED_PIS_COFINS").AsInt64(), 0);
}

}  // namespace ExportarEfdContribuicoesComandoTest_
}  // namespace escrita

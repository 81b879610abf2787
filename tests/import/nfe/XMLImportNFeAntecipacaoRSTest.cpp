// The ICMS anticipation of Rio Grande do Sul as the host runs an NF-e import: a company of RS that
// anticipates the ICMS of its interstate purchases receives a supplier's notes from São Paulo; the
// product line's anticipation row and, for an entry from 2023 on, the anticipation observation
// (C195) with its adjustment (C197) are stored with the entry. An entry of 31 December 2022 gets the
// anticipation row and no C197; a second run adds nothing; another company of RS gets its own; the
// same notes by the company's SPED files store the same rows. Ledger and orphan checks after each
// confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/uClasses_YK.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeAntecipacaoRSTest_ {

const char* const cFornecedorAntRS = "12345678000438";  // São Paulo

// The access key of the supplier's note of that number (issued in the month of prAnoMes).
std::string ChaveAntRS(const std::string& prAnoMes, int prNumero) {
  char n[16];
  snprintf(n, sizeof n, "%09d", prNumero);
  std::string k = "35" + prAnoMes + cFornecedorAntRS + "55" + "001" + n + "1" + "12345678";
  int s = 0, p = 2;
  for (int i = static_cast<int>(k.size()) - 1; i >= 0; --i) {
    s += (k[static_cast<size_t>(i)] - '0') * p;
    p = p == 9 ? 2 : p + 1;
  }
  const int r = s % 11;
  return k + std::to_string(r < 2 ? 0 : 11 - r);
}

// A purchase from São Paulo for the RS company prDest: one line of 100.00 of imported goods (origin
// 1) taxed at prAliq % ("4"), issued on prEmissao and entered on prEntrada (yyyy-mm-dd).
std::string NotaAntRS(const std::string& prDest, int prNumero, const std::string& prEmissao,
                      const std::string& prEntrada, const std::string& prAliq = "4") {
  const std::string k = ChaveAntRS(prEmissao.substr(2, 2) + prEmissao.substr(5, 2), prNumero);
  auto parte = [](const char* tag, const char* end, const std::string& doc, const char* mun, const char* nome,
                  const char* uf) {
    return std::string("<") + tag + "><CNPJ>" + doc + "</CNPJ><xNome>Parte " + doc + "</xNome><" + end +
           "><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>" + mun + "</cMun><xMun>" + nome +
           "</xMun><UF>" + uf + "</UF><CEP>01001000</CEP><cPais>1058</cPais></" + end + "><IE>123</IE></" + tag + ">";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + k + "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda</natOp><mod>55</mod>"
         "<serie>1</serie><nNF>" + std::to_string(prNumero) + "</nNF><dhEmi>" + prEmissao +
         "T10:00:00-03:00</dhEmi><dhSaiEnt>" + prEntrada + "T10:00:00-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>2"
         "</idDest><finNFe>1</finNFe><indFinal>0</indFinal></ide>" +
         parte("emit", "enderEmit", cFornecedorAntRS, "3550308", "São Paulo", "SP") +
         parte("dest", "enderDest", prDest, "4314902", "Porto Alegre", "RS") +
         "<det nItem=\"1\"><prod><cProd>IMP1</cProd><xProd>Produto importado</xProd><NCM>84713012</NCM><CFOP>6102"
         "</CFOP><uCom>UN</uCom><qCom>1</qCom><vProd>100.00</vProd></prod><imposto><ICMS><ICMS00><orig>1</orig>"
         "<CST>00</CST><vBC>100.00</vBC><pICMS>" + prAliq + ".00</pICMS><vICMS>" + prAliq +
         ".00</vICMS></ICMS00></ICMS></imposto></det><total><ICMSTot><vBC>100.00</vBC><vICMS>" + prAliq +
         ".00</vICMS><vNF>100.00</vNF></ICMSTot></total><transp><modFrete>1"
         "</modFrete></transp></infNFe></NFe><protNFe><infProt><chNFe>" + k + "</chNFe><dhRecbto>" + prEmissao +
         "T11:00:00-03:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

struct TEmpresaAntRS {
  int Codigo;
  const char* CNPJ;
};
const TEmpresaAntRS cEmpresasAntRS[] = {{1, "11222333000181"}, {2, "44555666000262"}, {3, "77888999000343"}};

// A note of the tests: number, issue and entry dates (yyyy-mm-dd), rate, and what it stores: the
// entry's anticipation row and, for a configured company, its C197.
struct TNotaAntRS {
  int Numero;
  const char* Emissao;
  const char* Entrada;
  const char* Aliq;
  const char* Antecipacao;  // entry date|origin|destination|base|value, "-" for none
  const char* C197;         // official code|base|rate|ICMS, "" for none
};
// Entries of 31/12/2022 and 01/01/2023 of a December note and one of January, 4 % lines (17 %
// against 4 %: 13.00 over 100.00) and a 12 % one (a difference of 5 points: no anticipation in RS
// since April 2021).
const std::vector<TNotaAntRS> cNotasAntRS = {
    {900, "2022-12-20", "2022-12-31", "4", "31/12/2022|4|17|100|13", ""},
    {901, "2022-12-20", "2023-01-01", "4", "01/01/2023|4|17|100|13", "RS99993005|100|4|13"},
    {902, "2023-01-10", "2023-01-10", "4", "10/01/2023|4|17|100|13", "RS99993006|100|4|13"},
    {903, "2022-12-20", "2023-01-02", "12", "02/01/2023|-|-|-|-", ""}};

// dd/mm/yyyy of a yyyy-mm-dd date, without the bars for the SPED file.
std::string DataSpedAntRS(const std::string& d) { return d.substr(8, 2) + d.substr(5, 2) + d.substr(0, 4); }

// The company's SPED file of the month (yyyymm) with the notes entered in it: the supplier, the item
// and one C100 entry per note with its C170 and C190.
std::vector<std::string> ArquivoSpedAntRS(const char* prCNPJ, const std::string& prMes) {
  const std::string wIni = "01" + prMes.substr(4, 2) + prMes.substr(0, 4);
  const std::string wFim = "31" + prMes.substr(4, 2) + prMes.substr(0, 4);  // December and January
  std::vector<std::string> l = {"|0000|017|0|" + wIni + "|" + wFim + "|EMPRESA TESTE|" + prCNPJ + "||RS|123|4314902||A|1|",
                                "|0001|0|",
                                teste::LinhaSpedTeste({"0150", "F1", std::string("Parte ") + cFornecedorAntRS, "1058",
                                                       cFornecedorAntRS, "", "123", "3550308", "", "Rua A", "1", "",
                                                       "Centro"}),
                                "|0190|UN|UNIDADE|",
                                "|0200|IMP1|Produto importado|||UN|00|84713012|||||",
                                "|0990|6|",
                                "|C001|0|"};
  for (const TNotaAntRS& n : cNotasAntRS) {
    const std::string e = n.Entrada;
    if (e.substr(0, 4) + e.substr(5, 2) != prMes) continue;
    const std::string wICMS = std::string(n.Aliq) + ",00";
    const std::string wEmissao = n.Emissao;
    const std::string wChave =
        ChaveAntRS(wEmissao.substr(2, 2) + wEmissao.substr(5, 2), n.Numero);
    l.push_back(teste::LinhaSpedTeste({"C100", "0", "1", "F1", "55", "00", "1", std::to_string(n.Numero), wChave,
                                       DataSpedAntRS(n.Emissao), DataSpedAntRS(n.Entrada), "100,00", "0", "0", "0",
                                       "100,00", "1", "0", "0", "0", "100,00", wICMS, "0", "0", "0", "0", "0", "0",
                                       "0"}));
    std::vector<std::string> f(38);
    f[0] = "C170";
    f[1] = "1";
    f[2] = "IMP1";
    f[3] = "Produto importado";
    f[4] = "1";
    f[5] = "UN";
    f[6] = "100,00";
    f[7] = f[8] = "0";
    f[9] = "100";
    f[10] = "2102";
    f[12] = "100,00";
    f[13] = wICMS;
    f[14] = wICMS;
    l.push_back(teste::LinhaSpedTeste(f));
    l.push_back(teste::LinhaSpedTeste({"C190", "100", "2102", wICMS, "100,00", "100,00", wICMS, "0", "0", "0", "0", ""}));
  }
  l.push_back("|C990|2|");
  l.push_back("|9999|20|");
  return l;
}

class XMLImportNFeAntecipacaoRS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfeantrsXXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202301);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (4314902, 'Porto Alegre', 23, 4314902)");
    // The state's internal rate, 17 %.
    SQL("UPDATE TUF SET BDALIQINT = 17 WHERE BDSIGLAUF = 'RS'");
    // Companies of RS with an ICMS SPED configuration that anticipate the ICMS of their purchases by
    // the rate difference (kind 0), with the calculation on.
    for (const TEmpresaAntRS& e : cEmpresasAntRS) {
      const std::string c = std::to_string(e.Codigo);
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED, "
          "BDANTECIPAIMPOSTO, BDANTECIPICMS, BDCALCANTICMS) VALUES (" + c + ", 'Gaúcha " + c + "', '" + e.CNPJ +
          "', 4314902, 23, 1, 'TRUE', 0, 'TRUE')");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDANTICMS) VALUES (2102000, '2102', 'TRUE')");
    // The official adjustment codes of the anticipation.
    int wCodigo = 700;
    for (const char* c : {"RS99993005", "RS99993006"})
      SQL("INSERT INTO OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD, BDDESCAJU, BDDATAINI) VALUES (" +
          std::to_string(++wCodigo) + ", '" + c + "', 'Antecipação', '2000-01-01')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }
  std::string Arquivo(const std::vector<std::string>& prLinhas) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".txt");
    std::ofstream o(p, std::ios::binary);
    for (const std::string& l : prLinhas) o << l << "\r\n";
    return p.string();
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  void Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
  }

  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(Con(), prSelect); }

  // The company's entries with their anticipation rows: number|entry date|origin rate|destination
  // rate|base|anticipated value.
  std::vector<std::string> Antecipacoes(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, h.BDDATAENTRADAENT, a.BDALIQORIGEM, a.BDALIQDESTINO, a.BDBASEANT, a.BDVLRANT "
                  "from OKA_EMP_TMOVENT h left join OKA_EMP_TMOVENTANTPR a on a.BDCODEMP = h.BDCODEMP and a.BDCHAVE = "
                  "h.BDCHAVE where h.BDCODEMP = " + std::to_string(prEmp));
  }
  // The company's anticipation adjustments: number|observation origin|official code|base|rate|ICMS.
  std::vector<std::string> AjustesC197(int prEmp) {
    return Linhas("select h.BDNUMDOCINI, o.BDCODTIPO, t.BDCODAJUPAD, a.BDBICMS, a.BDALIQICMS, a.BDVLRICMS from "
                  "OKA_EMP_TC197ENT a join OKA_EMP_TMOVENT h on h.BDCODEMP = a.BDCODEMP and h.BDCHAVE = a.BDCHAVE "
                  "join OKA_EMP_TC195ENT o on o.BDCODEMP = a.BDCODEMP and o.BDCHAVE = a.BDCHAVE and o.BDORDEMOBS = "
                  "a.BDORDEMOBS left join OKA_BASE_TTABCODAJU t on t.BDCODAJU = a.BDCODAJU where a.BDCODEMP = " +
                  std::to_string(prEmp));
  }
};

}  // namespace XMLImportNFeAntecipacaoRSTest_

using namespace XMLImportNFeAntecipacaoRSTest_;

// The notes of a run and what each stores (the first company has the ICMS SPED configuration, the
// second not): every 4 % line gets its anticipation row; only an entry from 2023 of a configured
// company gets the anticipation C197, of the code of an entry in a later month than its issue
// (RS99993005) or in the same (RS99993006). Twice (the second run is refused note by note and adds
// nothing) and for both companies.
TEST_F(XMLImportNFeAntecipacaoRS, AnRSEntryFrom2023GetsItsAnticipationAdjustment) {
  // The second company keeps its product lines by its parameters, without the configuration.
  SQL("UPDATE TEMPRESAS SET BDCODCONFICMSSPED = NULL WHERE BDCODEMP = 2");
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (2, 202201, "
      "'TRUE', 'TRUE')");
  const std::vector<TNotaAntRS>& cNotas = cNotasAntRS;
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (const TEmpresaAntRS& e : {cEmpresasAntRS[0], cEmpresasAntRS[1]}) {
      std::vector<std::string> wArquivos, wAntecipacoes, wAjustes;
      for (const TNotaAntRS& n : cNotas) {
        wArquivos.push_back(NotaAntRS(e.CNPJ, n.Numero, n.Emissao, n.Entrada, n.Aliq));
        wAntecipacoes.push_back(std::to_string(n.Numero) + "|" + n.Antecipacao);
        if (*n.C197 && e.Codigo == 1) wAjustes.push_back(std::to_string(n.Numero) + "|160|" + n.C197);
      }
      Importa(e.Codigo, wArquivos);
      teste::ConfereLivrosRegistros(Con());
      EXPECT_EQ(Antecipacoes(e.Codigo), wAntecipacoes) << e.Codigo << " run " << wRun;
      EXPECT_EQ(AjustesC197(e.Codigo), wAjustes) << e.Codigo << " run " << wRun;
    }
}

// The same notes by the company's SPED files of December 2022 and January 2023 (attended runs, each
// twice) store the rows the NF-e run stores: the anticipation row of every 4 % line and the C197 of
// the entries from 2023 only.
TEST_F(XMLImportNFeAntecipacaoRS, TheSpedFilesGiveTheRowsOfTheNFeRun) {
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (3, 202201, "
      "'TRUE', 'TRUE')");
  std::vector<std::string> wArquivos;
  for (const TNotaAntRS& n : cNotasAntRS)
    wArquivos.push_back(NotaAntRS(cEmpresasAntRS[0].CNPJ, n.Numero, n.Emissao, n.Entrada, n.Aliq));
  Importa(1, wArquivos);
  teste::ConfereLivrosRegistros(Con());
  ASSERT_EQ(AjustesC197(1).size(), 2u);
  std::vector<std::string> wRetidas;
  for (int wRun = 1; wRun <= 2; ++wRun) {
    for (auto [wMes, wIni, wFim] : {std::tuple{"202212", EncodeDate(2022, 12, 1), EncodeDate(2022, 12, 31)},
                                    std::tuple{"202301", EncodeDate(2023, 1, 1), EncodeDate(2023, 1, 31)}}) {
      TAmbiente::SetReferenciaAtual(std::stoi(wMes));
      teste::ImportaSpedAssistida(FDono.get(), 3, wIni, wFim, Arquivo(ArquivoSpedAntRS(cEmpresasAntRS[2].CNPJ, wMes)),
                                  wRetidas);
      teste::ConfereLivrosRegistros(Con());
    }
    EXPECT_EQ(Antecipacoes(3), Antecipacoes(1)) << "run " << wRun;
    EXPECT_EQ(AjustesC197(3), AjustesC197(1)) << "run " << wRun;
  }
  EXPECT_TRUE(wRetidas.empty()) << ::testing::PrintToString(wRetidas);
}

// Utility, communication and transport documents of a SPED file read through the importer and
// confirmed through the review without a screen: C500/C590 and D500/D590 become headers with their
// register rows, item lines and analytic rows; D100 with D101, D130, D160 to D162 and D190 becomes
// transport entries and exits with their complements; the same file a second time, and another
// company.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExecucaoSpedTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/sped/uImportacaoSpedSemTela.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/ChaveAcessoTeste.h"

using namespace escrita;

namespace ImportacaoSpedUtilidadesTest_ {

// A register line from its fields by number (field 1 the register code).
std::string Registro(const std::string& prCodigo, int prCampos, const std::map<int, std::string>& prValores) {
  std::vector<std::string> f(static_cast<size_t>(prCampos) + 1);
  f[1] = prCodigo;
  for (const auto& [i, v] : prValores) f[static_cast<size_t>(i)] = v;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

std::string Chave(const std::string& prModelo, int prNumero) {
  std::string n = std::to_string(prNumero);
  return teste::ComDigitoChave("35240312345678000195" + prModelo + "001" + std::string(9 - n.size(), '0') + n + "100000000");
}

// An electricity note of the current layout (40 fields), or of an older one (27 fields).
std::string C500(const std::string& prOper, const std::string& prNum, const std::string& prData, const std::string& prValor,
                 bool prLeiauteAtual) {
  std::map<int, std::string> v{{2, prOper},  {3, prOper == "1" ? "0" : "1"}, {4, "F1"}, {5, "06"}, {6, "00"},
                               {7, "1"},     {9, "2"},    {10, prNum},        {11, prData}, {12, prData},
                               {13, prValor}, {15, prValor}, {17, "10,00"},   {18, "5,00"}, {19, prValor},
                               {24, "1,00"}, {25, "4,60"}, {26, "2"},          {27, "03"}};
  if (!prLeiauteAtual) return Registro("C500", 27, v);
  v.insert({{28, Chave("66", std::stoi(prNum))}, {29, "0"}, {31, "1"}, {32, "3550308"}, {34, "66"}, {36, "1"},
            {37, "77"}, {38, "022024"}, {39, "3,00"}, {40, "0,50"}});
  return Registro("C500", 40, v);
}

std::string Analitico(const std::string& prReg, const std::string& prCST, const std::string& prCFOP,
                      const std::string& prAliq, const std::string& prValor, const std::string& prICMS) {
  return Registro(prReg, 11, {{2, prCST}, {3, prCFOP}, {4, prAliq}, {5, prValor}, {6, prAliq == "0" ? "0" : prValor},
                              {7, prICMS}, {8, "0"}, {9, "0"}, {10, "0"}});
}

std::string D100(const std::string& prOper, const std::string& prPart, const std::string& prModelo,
                 const std::string& prNum, const std::string& prChave, const std::string& prEmissao,
                 const std::string& prEntSai, const std::string& prValor, const std::string& prFrete) {
  return Registro("D100", 25,
                  {{2, prOper}, {3, prOper == "1" ? "0" : "1"}, {4, prPart}, {5, prModelo}, {6, "00"}, {7, "1"},
                   {9, prNum}, {10, prChave}, {11, prEmissao}, {12, prEntSai}, {13, "0"}, {15, prValor}, {16, "0"},
                   {17, prFrete}, {18, prValor}, {24, "3550308"}, {25, "3550308"}});
}

std::vector<std::string> Arquivo(const std::string& prCNPJ) {
  return {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
          "|0001|0|",
          "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
          "|0990|3|",
          "|C001|0|",
          // An electricity entry of the current layout with the PIS and COFINS extension lines.
          C500("0", "500", "05032024", "150,00", true),
          "|C590_KVT_PIS|01|123,45|1,65|",
          "|C590_KVT_Cofins|01|123,45|7,60|",
          Analitico("C590", "000", "1253", "18,00", "150,00", "27,00"),
          // An electricity exit of an older layout: no access key, nothing of the tail; a COFINS
          // line without its PIS line is no extension of it.
          C500("1", "501", "10032024", "80,00", false),
          "|C590_KVT_Cofins|01|80,00|7,60|",
          Analitico("C590", "000", "5253", "18,00", "80,00", "14,40"),
          "|C990|9|",
          "|D001|0|",
          // A transport exit with its DIFAL, two road complements, a cargo with its place and one
          // document carried.
          D100("1", "F1", "57", "700", Chave("57", 700), "15032024", "15032024", "300,00", "9"),
          "|D190_KVT_PIS|01|300,00|1,65|",
          "|D190_KVT_Cofins|01|300,00|7,60|",
          "|D101|1,00|2,00|3,00|",
          Registro("D190", 9, {{2, "000"}, {3, "5353"}, {4, "12,00"}, {5, "300,00"}, {6, "300,00"}, {7, "36,00"}, {8, "0"}}),
          Registro("D130", 14, {{2, "F1"}, {4, "9"}, {5, "3550308"}, {6, "3550308"}, {7, "ABC1234"}, {8, "100,00"},
                                {11, "5,00"}, {13, "105,00"}, {14, "SP"}}),
          Registro("D130", 14, {{4, "0"}, {5, "3550308"}, {6, "3550308"}, {8, "50,00"}, {13, "50,00"}, {14, "SP"}}),
          Registro("D160", 8, {{2, "123"}, {3, "11222333000181"}, {4, "111"}, {5, "3550308"}, {6, "11222333000181"},
                               {7, "111"}, {8, "3550308"}}),
          Registro("D161", 8, {{2, "1"}, {3, "11222333000181"}, {4, "111"}, {5, "3550308"}, {6, "11222333000181"},
                               {7, "111"}, {8, "3550308"}}),
          Registro("D162", 10, {{2, "55"}, {3, "1"}, {4, "4567"}, {5, "10032024"}, {6, "1000,00"}, {7, "900,00"},
                                {8, "3"}, {9, "10,50"}, {10, "10,00"}}),
          // A model-63 exit without participant nor dates: the default participant of model
          // documents and the period's end; its road complement numbers from 1 again.
          D100("1", "", "63", "701", "", "", "", "40,00", "1"),
          Registro("D190", 9, {{2, "040"}, {3, "5353"}, {4, "0"}, {5, "40,00"}, {6, "0"}, {7, "0"}, {8, "0"}}),
          Registro("D130", 14, {{4, "1"}, {5, "3550308"}, {6, "3550308"}, {8, "40,00"}, {13, "40,00"}, {14, "SP"}}),
          // A transport entry without freight ("9").
          D100("0", "F1", "57", "702", Chave("57", 702), "20032024", "21032024", "60,00", "9"),
          Registro("D190", 9, {{2, "000"}, {3, "1353"}, {4, "12,00"}, {5, "60,00"}, {6, "60,00"}, {7, "7,20"}, {8, "0"}}),
          // A communication entry with its extension lines and analytic line.
          Registro("D500", 24, {{2, "0"}, {3, "1"}, {4, "F1"}, {5, "22"}, {6, "00"}, {7, "1"}, {9, "900"},
                                {10, "12032024"}, {11, "12032024"}, {12, "200,00"}, {14, "200,00"}, {18, "200,00"},
                                {19, "50,00"}, {21, "1,30"}, {22, "6,00"}, {24, "1"}}),
          "|D590_KVT_PIS|01|200,00|0,65|",
          Analitico("D590", "000", "1303", "25,00", "200,00", "50,00"),
          "|D990|14|",
          "|9999|28|"};
}

// A CT-e exit of March 2024 whose road complement names the stored F1 as consignee and the file's
// new participant F2 (prNovo) as redispatcher, and whose cargo names both.
std::vector<std::string> ArquivoTransporte(const std::string& prCNPJ, const std::string& prNovo, int prNumero) {
  return std::vector<std::string>{
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0150|F2|TRANSPORTADORA NOVA|1058|" + prNovo + "||222|3304557||RUA B|2||CENTRO|",
      "|0990|4|",
      "|D001|0|",
      D100("1", "F1", "57", std::to_string(prNumero), Chave("57", prNumero), "15032024", "15032024", "120,00", "0"),
      Registro("D190", 9, {{2, "000"}, {3, "5353"}, {4, "12,00"}, {5, "120,00"}, {6, "120,00"}, {7, "14,40"}, {8, "0"}}),
      Registro("D130", 14, {{2, "F1"}, {3, "F2"}, {4, "1"}, {5, "3304557"}, {6, "3550308"}, {8, "120,00"},
                            {13, "120,00"}, {14, "RJ"}}),
      Registro("D160", 8, {{2, "77"}, {3, "11222333000181"}, {4, "111"}, {5, "3550308"}, {6, prNovo}, {7, "222"},
                           {8, "3304557"}}),
      Registro("D161", 8, {{2, "1"}, {3, prNovo}, {4, "222"}, {5, "3304557"}, {6, "11222333000181"}, {7, "111"},
                           {8, "3550308"}}),
      "|D990|6|",
      "|9999|12|"};
}

class ImportacaoSpedUtilidades : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoSpedUtilidades() : TExecucaoSpedTeste("sped-utilidades") {}
  std::unique_ptr<TEdit_Codigo_Search_KVT> FPadraoModelo = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);

  void SetUp() override {
    teste::EmpresasSpedTeste(Con(), true);
    teste::FornecedorSpedTeste(Con());
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (46, 'Consumidor padrão', "
        "'22.333.444/0001-90', 'ISENTO', 3550308)");
    teste::NaturezasSpedTeste(Con(), {1253000, 5253000, 5353000, 1353000, 1303000});
    // The document models of the file and their species.
    for (const auto& [wModelo, wEspecie] : std::vector<std::pair<int, const char*>>{
             {6, "NFEE"}, {22, "NFST"}, {57, "CTE"}, {63, "BPE"}})
      SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (" + std::to_string(wModelo) + ", '" +
          wEspecie + "')");
    FPadraoModelo->SetValor(46);
  }

  // An attended run of March 2024 with every option on but product lines; the review confirms
  // without a screen.
  std::unique_ptr<TImportacaoSpedMGR> Importador(int prEmpresa, const std::string& prArquivo) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas, {"FEditckLancamentoProduto"});
    w->SetEditCodTerMod2(FPadraoModelo.get());
    return w;
  }

  // Rows of a table of the documents of a company, with the header's number in front.
  std::vector<std::string> DoDocumento(const std::string& prCabecalho, const std::string& prTabela,
                                       const std::string& prColunas, int prEmp) {
    return Linhas("SELECT CAST(H.BDNUMDOCINI AS INTEGER), " + prColunas + " FROM " + prTabela + " T JOIN " +
                  prCabecalho + " H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, 2, 3");
  }
  std::vector<std::string> Cabecalhos(int prEmp) {
    const std::string e = std::to_string(prEmp);
    return Linhas("SELECT 'E', CAST(BDNUMDOCINI AS INTEGER), BDESPECIE, CAST(BDDATAEMISSAO AS VARCHAR(10)), "
                  "CAST(BDDATAENTRADAENT AS VARCHAR(10)), BDCODTER, BDCHAVENFE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = " +
                  e +
                  " UNION ALL SELECT 'S', CAST(BDNUMDOCINI AS INTEGER), BDESPECIE, CAST(BDDATAEMISSAO AS VARCHAR(10)), "
                  "CAST(BDDATASAIDA AS VARCHAR(10)), BDCODTER, BDCHAVENFE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " +
                  e + " ORDER BY 1, 2");
  }
  std::vector<std::string> Itens(int prEmp) {
    const char* c = "T.BDCODNAT, CAST(T.BDVLRCONTAB AS NUMERIC(18,2)), CAST(T.BDBASEICMS AS NUMERIC(18,2)), "
                    "CAST(T.BDVLRICMS AS NUMERIC(18,2))";
    std::vector<std::string> r = DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", c, prEmp);
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", c, prEmp)) r.push_back("S" + s);
    return r;
  }

  void ConfereLivros() { teste::ConfereLivrosSped(Con()); }
};

// What the file gives each company: headers by side, with the species of their models, the default
// participant of model documents and the period's end for a transport document without dates.
const std::vector<std::string> cCabecalhos = {
    "E|500|NFEE|2024-03-05|2024-03-05|45|35240312345678000195660010000005001000000004",
    "E|702|CTE|2024-03-20|2024-03-21|45|35240312345678000195570010000007021000000000",
    "E|900|NFST|2024-03-12|2024-03-12|45|null",
    "S|501|NFEE|2024-03-10|2024-03-10|45|null",
    "S|700|CTE|2024-03-15|2024-03-15|45|35240312345678000195570010000007001000000006",
    "S|701|BPE|2024-03-31|2024-03-31|46|null"};
// One item line per analytic line.
const std::vector<std::string> cItens = {"500|1253000|150|150|27", "702|1353000|60|60|7,2",  "900|1303000|200|200|50",
                                         "S501|5253000|80|80|14,4", "S700|5353000|300|300|36", "S701|5353000|40|0|0"};
// C500: connection type minus 1, supply, third parties, accessories, PIS base and value of the
// extension line (123,45 × 1,65 % = 2,0369; COFINS 7,60 % = 9,3822), destination city, the
// referenced document's model, number and period (022024 → 202402), injected energy, deductions;
// the older layout keeps the file's PIS and no tail nor extension values.
const std::vector<std::string> cC500 = {"500|1|150|10|5|123,45|2,0369|9,3822|3550308|66|77|202402|3|0,5",
                                        "S501|1|80|10|5|null|1|4,6|null|null|null|null|null|null"};
// C590 and D590 rows under the item line each analytic line wrote.
const std::vector<std::string> cAnaliticos = {"500|1|18|150|150|27", "900|1|25|200|200|50", "S501|1|18|80|80|14,4"};
// D500: subscriber type minus 1, service, PIS of the extension line (200,00 × 0,65 %), COFINS.
const std::vector<std::string> cD500 = {"900|0|200|200|0,65|1,3|6"};
// D100: DIFAL of D101, freight indicator ("9" → 3, coded 8; "1" of a document of today's layout → 6),
// cities, PIS/COFINS of the extension lines (300,00 × 1,65 % and 7,60 %).
const std::vector<std::string> cD100 = {"E702|null|null|null|8|3550308|3550308|null|null",
                                        "S700|1|2|3|8|3550308|3550308|4,95|22,8",
                                        "S701|null|null|null|6|3550308|3550308|null|null"};
// D130: orders per document, the freight indicator of the redispatch, the plate as ABC-1234.
const std::vector<std::string> cD130 = {"700|1|3|ABC-1234|100|5|105", "700|2|0|null|50|null|50", "701|1|1|null|40|null|40"};
// D160 completed by its D161; the D162 under the order of the last D160 (the transport-type and
// document-type codes are registry codes: the template has none, so none is written).
const std::vector<std::string> cD160 = {"700|1|123|null|3550308|3550308"};
const std::vector<std::string> cD162 = {"700|1|1|null|4567|1000|900|3|10,5|10"};

class ImportacaoSpedUtilidadesLinhas : public ImportacaoSpedUtilidades {
protected:
  std::vector<std::string> LinhasC500(int e) {
    const char* c = "T.BDTIPOLIGACAO, CAST(T.BDVLRCONSFOR AS NUMERIC(18,2)), CAST(T.BDVLRCOBTER AS NUMERIC(18,2)), "
                    "CAST(T.BDVLRDESPACE AS NUMERIC(18,2)), CAST(T.BDVL_BC_PIS AS NUMERIC(18,2)), T.BDVL_PIS, T.BDVL_COF, "
                    "T.BDCODCIDDEST, T.BDMODELO, T.BDNUMDOC, T.BDPERIODO, CAST(T.BDENERGIAINJETADA AS NUMERIC(18,2)), "
                    "CAST(T.BDDEDUCOES AS NUMERIC(18,2))";
    std::vector<std::string> r = DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TC500ENT", c, e);
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TC500SAI", c, e)) r.push_back("S" + s);
    return r;
  }
  std::vector<std::string> Analiticos(int e) {
    const char* c = "T.BDORDEM, CAST(T.BDALIQICMS AS NUMERIC(18,2)), CAST(T.BDVLROPERACAO AS NUMERIC(18,2)), "
                    "CAST(T.BDBCICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2))";
    std::vector<std::string> r = DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TC590TOTENT", c, e);
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TD590TOTENT", c, e)) r.push_back(s);
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TC590TOTSAI", c, e)) r.push_back("S" + s);
    return r;
  }
  std::vector<std::string> D500(int e) {
    return DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TD500ENT",
                       "T.BDTIPOASSINANTE, CAST(T.BDVLRSER AS NUMERIC(18,2)), CAST(T.BDVL_BC_PIS AS NUMERIC(18,2)), "
                       "T.BDALIQ_PIS, T.BDVL_PIS, CAST(T.BDVLRCOFINS AS NUMERIC(18,2))",
                       e);
  }
  std::vector<std::string> D100(int e) {
    const char* c = "CAST(T.BDVLR_FCP_UF_DEST AS NUMERIC(18,2)), CAST(T.BDVLRICMS_UF_DEST AS NUMERIC(18,2)), "
                    "CAST(T.BDVLRICMS_UF_REM AS NUMERIC(18,2)), T.BDINDFRETE, T.BDCIDORIGEM, T.BDCIDDEST, T.BDVLRPIS, "
                    "T.BDVLRCOFINS";
    std::vector<std::string> r;
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TD100ENT", c, e)) r.push_back("E" + s);
    for (const std::string& s : DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TD100SAI", c, e)) r.push_back("S" + s);
    return r;
  }
  std::vector<std::string> D130(int e) {
    return DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TD130COMPCON",
                       "T.BDORDEM, T.BDINDFRETERED, T.BDPLACAID, CAST(T.BDVLRLIQFRETE AS NUMERIC(18,2)), "
                       "CAST(T.BDVLRPEDAGIO AS NUMERIC(18,2)), CAST(T.BDVLRTOTALFRETE AS NUMERIC(18,2))",
                       e);
  }
  std::vector<std::string> D160(int e) {
    return DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TD160CARGATRANS",
                       "T.BDORDEMCARTRANS, T.BDNRDESPACHO, T.BDCODTRAN, T.BDCODCIDREMETENTE, T.BDCODCIDCOLETA", e);
  }
  std::vector<std::string> D162(int e) {
    return DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TD162DOCFIS",
                       "T.BDORDEMCARTRANS, T.BDORDEMDOCFIS, T.BDCODDOCFIS, T.BDNRDOC, CAST(T.BDVLRDOC AS NUMERIC(18,2)), "
                       "CAST(T.BDVLRMER AS NUMERIC(18,2)), CAST(T.BDQTDVOL AS NUMERIC(18,2)), CAST(T.BDPESOBRUTO AS "
                       "NUMERIC(18,2)), CAST(T.BDPESOLIQ AS NUMERIC(18,2))",
                       e);
  }
  void ConfereTudo(int e, const char* prCaso) {
    EXPECT_EQ(Cabecalhos(e), cCabecalhos) << prCaso;
    EXPECT_EQ(Itens(e), cItens) << prCaso;
    EXPECT_EQ(LinhasC500(e), cC500) << prCaso;
    EXPECT_EQ(Analiticos(e), cAnaliticos) << prCaso;
    EXPECT_EQ(D500(e), cD500) << prCaso;
    EXPECT_EQ(D100(e), cD100) << prCaso;
    EXPECT_EQ(D130(e), cD130) << prCaso;
    EXPECT_EQ(D160(e), cD160) << prCaso;
    EXPECT_EQ(D162(e), cD162) << prCaso;
  }
};

TEST_F(ImportacaoSpedUtilidadesLinhas, UtilityAndTransportDocumentsBecomeHeadersRowsAndItemLinesForEachCompany) {
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ;
  };
  for (const TCaso& c : std::vector<TCaso>{{"matriz", 1, "12345678000195"}, {"outra empresa", 4, "98765432000198"}}) {
    auto w = Importador(c.FEmpresa, Grava(Arquivo(c.FCNPJ)));
    w->Execute();
    ConfereTudo(c.FEmpresa, c.FNome);
    EXPECT_TRUE(FRetidas.empty()) << c.FNome << ": " << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
  // The other company's run left the first one's rows as they were.
  ConfereTudo(1, "matriz depois da outra empresa");
}

TEST_F(ImportacaoSpedUtilidadesLinhas, ASecondRunSkipsTheKeyedDocumentsAndFindsTheOthersAgain) {
  const std::string wArq = Grava(Arquivo("12345678000195"));
  Importador(1, wArq)->Execute();
  {
    auto w = Importador(1, wArq);
    teste::VerificaNotasLancadasSped(*w);
    TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
    w->Execute();
    int wAvisos = 0, wAchados = 0;
    for (const std::string& t : l->LinhasExibicao()) {
      if (t.find("não importada, a mesma já se encontra na base!") != std::string::npos) ++wAvisos;
      if (t.find("não importado: o mesmo já está lançado na empresa.") != std::string::npos) ++wAchados;
    }
    // The keyed transport exit and entry, and the electricity entry of the current layout.
    EXPECT_EQ(wAvisos, 3);
    // The documents without access key, found by side, model, series, number, participant and date.
    EXPECT_EQ(wAchados, 3);
  }
  // Nothing is written twice; the keyed CT-e keeps its two D130 and one cargo.
  EXPECT_EQ(Linhas("SELECT CAST(BDNUMDOCINI AS INTEGER), COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = 1 GROUP BY 1 "
                   "ORDER BY 1"),
            (std::vector<std::string>{"501|1", "700|1", "701|1"}));
  EXPECT_EQ(Linhas("SELECT CAST(BDNUMDOCINI AS INTEGER), COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1 GROUP BY 1 "
                   "ORDER BY 1"),
            (std::vector<std::string>{"500|1", "702|1", "900|1"}));
  EXPECT_EQ(LinhasC500(1)[0], cC500[0]);
  EXPECT_EQ(LinhasC500(1).size(), 2u);
  EXPECT_EQ(D130(1), (std::vector<std::string>{"700|1|3|ABC-1234|100|5|105", "700|2|0|null|50|null|50",
                                              "701|1|1|null|40|null|40"}));
  EXPECT_EQ(D160(1), cD160);
  EXPECT_EQ(D162(1), cD162);
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TD100SAI WHERE BDCODEMP = 1").AsInteger(), 2);
  EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TC590TOTSAI WHERE BDCODEMP = 1").AsInteger(), 1);
  ConfereLivros();
}

TEST_F(ImportacaoSpedUtilidadesLinhas, ExitItemsBecomeProductLinesWithTheirClassAndRevenueIndicator) {
  SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (1, 202401, "
      "'FALSE', 'TRUE')");
  SQL("INSERT INTO OKA_BASE_TTABCLASSENETEL (BDCODCLAENETEL, BDDESCLAENETEL) VALUES (101, 'Residencial')");
  SQL("INSERT INTO OKA_BASE_TTABTIPOSERTF (BDCODTIPOSER, BDCODEXPSER, BDDESCTIPOSER) VALUES (31, 1, 'Telefonia fixa')");
  auto wItem = [](const char* prReg, const char* prItem, const char* prValor, const char* prCFOP, const char* prIndRec,
                  bool prC510) {
    return Registro(prReg, prC510 ? 21 : 20,
                    {{2, "1"}, {3, prItem}, {4, "101"}, {5, "1"}, {6, "UN"}, {7, prValor}, {8, "0"}, {9, "000"},
                     {10, prCFOP}, {11, prValor}, {12, "18,00"}, {13, "0"}, {prC510 ? 17 : 16, prIndRec}});
  };
  const std::vector<std::string> wLinhas = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0190|UN|UNIDADE|",
      "|0200|E1|ENERGIA|||UN|00|27160000||||",
      "|0200|T1|TELEFONIA|||UN|00|00000000||||",
      "|0990|6|",
      "|C001|0|",
      C500("1", "510", "10032024", "90,00", false),
      wItem("C510", "E1", "90,00", "5253", "9", true),
      Analitico("C590", "000", "5253", "18,00", "90,00", "16,20"),
      "|C990|4|",
      "|D001|0|",
      Registro("D500", 24, {{2, "1"}, {3, "0"}, {4, "F1"}, {5, "22"}, {6, "00"}, {7, "1"}, {9, "910"},
                            {10, "12032024"}, {11, "12032024"}, {12, "70,00"}, {14, "70,00"}, {24, "1"}}),
      wItem("D510", "T1", "70,00", "5303", "9", false),
      "|D530|1|01032024|31032024|032024|11|99998888|",
      "|D530|7|01032024|31032024||11|99997777|",
      Analitico("D590", "000", "5303", "18,00", "70,00", "12,60"),
      "|D990|6|",
      "|9999|20|"};
  for (int n : {5303000})
    if (Con().ValorSQL("SELECT COUNT(*) FROM OKA_BASE_TNATOP WHERE BDCODNAT = " + std::to_string(n)).AsInteger() == 0)
      SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '5303')");
  const std::string wArq = Grava(wLinhas);
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto w = Importador(1, wArq);
    for (auto& c : FCaixas) c->SetChecked(true);
    w->Execute();
    // The second run finds the documents (no access key) by what names them: one copy.
    const int wCopias = 1;
    // Each item its product line; C510 keeps its revenue indicator 9, D510 codes it 6.
    std::vector<std::string> wC510, wD510, wC590, wD530;
    for (int i = 0; i < wCopias; ++i) {
      // Billed terminals in order; the service type by its exported code (7 is not registered), the
      // fiscal period 032024 as 202403.
      wD530.insert(wD530.begin(), "910|1|31|2024-03-01|2024-03-31|202403|11|99998888");
      wD530.push_back("910|2|null|2024-03-01|2024-03-31|null|11|99997777");
      wC510.push_back("510|101|9");
      wD510.push_back("910|101|6");
      // The analytic row of a document whose items are product lines names the nature, not an order.
      wC590.push_back("510|1|90|16,2");
    }
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TENEGAS", "T.BDCODCLAENETEL, T.BDINDREC", 1), wC510) << wVez;
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TENETELE", "T.BDCODCLAENETEL, T.BDINDREC", 1), wD510) << wVez;
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TC590TOTSAI",
                          "T.BDORDEM, CAST(T.BDVLROPERACAO AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2))", 1),
              wC590)
        << wVez;
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVSAI", "OKA_EMP_TD530SAI",
                          "T.BDORDEMTF, T.BDCODTIPOSER, CAST(T.BDDATAINISER AS VARCHAR(10)), CAST(T.BDDATAFIMSER AS "
                          "VARCHAR(10)), T.BDPERIODOSER, T.BDCODAREATER, T.BDINDTER",
                          1),
              wD530)
        << wVez;
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TMOVPROSAI WHERE BDCODEMP = 1").AsInteger(), 2 * wCopias);
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
    ConfereLivros();
  }
}

TEST_F(ImportacaoSpedUtilidadesLinhas, ObservationsOfUtilityDocumentsCarryTheirAdjustmentsInOrder) {
  auto wC597 = [](const char* prCodigo, const char* prICMS) {
    return Registro("C597", 8, {{2, prCodigo}, {3, "AJUSTE"}, {5, "100,00"}, {6, "18,00"}, {7, prICMS}, {8, "0"}});
  };
  const std::vector<std::string> wLinhas = {
      "|0000|017|0|01032024|31032024|EMPRESA TESTE|12345678000195||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
      "|0460|OB1|OBSERVACAO DA CONTA DE ENERGIA|",
      "|0990|4|",
      "|C001|0|",
      C500("0", "520", "05032024", "100,00", false),
      Analitico("C590", "000", "1253", "18,00", "100,00", "18,00"),
      "|C595|OB1|COMPLEMENTO DA OBSERVACAO|",
      wC597("SP10090001", "18,00"),
      wC597("SP10090002", "2,00"),
      "|C595|OB1|SEGUNDA|",
      wC597("SP10090003", "1,00"),
      // An adjustment without its observation is told and left out.
      C500("1", "521", "10032024", "50,00", false),
      Analitico("C590", "000", "5253", "18,00", "50,00", "9,00"),
      wC597("SP10090004", "9,00"),
      "|C990|12|",
      "|9999|18|"};
  for (int wVez = 0; wVez < 2; ++wVez) {
    auto w = Importador(wVez == 0 ? 1 : 4, Grava(wVez == 0 ? wLinhas : [&] {
      std::vector<std::string> o = wLinhas;
      o[0] = "|0000|017|0|01032024|31032024|EMPRESA TESTE|98765432000198||SP|123|3550308||A|1|";
      return o;
    }()));
    TInconsistencias_KVT* l = w->GetInconsistenciasKVT();
    w->Execute();
    const int e = wVez == 0 ? 1 : 4;
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TC195ENT", "T.BDORDEMOBS, T.BDDESCCOMPL, T.BDTIPOOPERACAO", e),
              (std::vector<std::string>{"520|1|COMPLEMENTO DA OBSERVACAO|C595", "520|2|SEGUNDA|C595"}))
        << e;
    EXPECT_EQ(DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TC197ENT",
                          "T.BDORDEMOBS, T.BDORDEMOUTOBR, CAST(T.BDBICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS "
                          "NUMERIC(18,2))",
                          e),
              (std::vector<std::string>{"520|1|1|100|18", "520|1|2|100|2", "520|2|1|100|1"}))
        << e;
    EXPECT_EQ(Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TC197SAI WHERE BDCODEMP = " + std::to_string(e)).AsInteger(), 0);
    int wAvisos = 0;
    for (const std::string& t : l->LinhasExibicao())
      if (t.find("Registro C595 não encontrado para o C597 na chave ") != std::string::npos &&
          t.find(" das saídas, registro não será importado") != std::string::npos)
        ++wAvisos;
    EXPECT_EQ(wAvisos, 1) << ::testing::PrintToString(l->LinhasExibicao());
    ConfereLivros();
  }
}

// A CT-e exit whose road complement names a stored consignee and a redispatcher the file adds, and
// whose cargo names both: after the confirmation every row names each participant by the code it is
// stored under, attended and unattended, in another company, and a second run adds nothing. The
// exit takes the city of its last complement (the D161 collection place).
TEST_F(ImportacaoSpedUtilidadesLinhas, TransportComplementsNameTheirParticipantsByTheirStoredCodes) {
  SQL("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', 19, "
      "3304557)");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (5353000, '5353')");
  auto wArquivo = [](const std::string& prCNPJ, const std::string& prNovo, int prNumero) {
    return ArquivoTransporte(prCNPJ, prNovo, prNumero);
  };
  struct TCaso {
    const char* FNome;
    int FEmpresa;
    std::string FCNPJ, FNovo;
    bool FDesassistido;
    int FNumero;
  };
  for (const TCaso& c :
       std::vector<TCaso>{{"com revisão", 1, "12345678000195", "33444555000181", false, 710},
                          {"sem revisão", 4, "98765432000198", "55666777000181", true, 711},
                          // The participant the first company's run stored.
                          {"participante já gravado", 4, "98765432000198", "33444555000181", false, 712}}) {
    SCOPED_TRACE(c.FNome);
    const std::string wArq = Grava(wArquivo(c.FCNPJ, c.FNovo, c.FNumero));
    const std::string wNum = std::to_string(c.FNumero);
    auto wDoDocumento = [&](const std::string& prTabela, const std::string& prColunas) {
      std::vector<std::string> r;
      for (const std::string& l : DoDocumento("OKA_EMP_TMOVSAI", prTabela, prColunas, c.FEmpresa))
        if (l.rfind(wNum + "|", 0) == 0) r.push_back(l);
      return r;
    };
    for (int wVez = 0; wVez < 2; ++wVez) {
      if (c.FDesassistido) {
        TImportacaoSpedSemTela w(c.FEmpresa, wArq);
        const TResultadoSpedSemTela r = teste::ExecutaSpedDesassistida(w);
        EXPECT_TRUE(r.FRetidas.empty()) << ::testing::PrintToString(r.FRetidas);
        // The run's own review took the screen's place: the attended runs get it back.
        FRevisao.Registra();
      } else {
        auto w = Importador(c.FEmpresa, wArq);
        teste::ExecutaSpedAssistida(*w);
        EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
      }
      const auto wNovo = Linhas("SELECT BDCODTER FROM TTERCEIRO WHERE BDCGCTER = '" +
                                TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(c.FNovo) + "'");
      ASSERT_EQ(wNovo.size(), 1u) << wVez;
      const std::string n = wNovo[0];
      EXPECT_EQ(wDoDocumento("OKA_EMP_TD130COMPCON",
                             "T.BDORDEM, T.BDCODTERCONSIGNATARIO, T.BDCODTERREDESPACHANTE, T.BDCODCIDORIGEM"),
                (std::vector<std::string>{wNum + "|1|45|" + n + "|3304557"}))
          << wVez;
      EXPECT_EQ(wDoDocumento("OKA_EMP_TD160CARGATRANS", "T.BDORDEMCARTRANS, T.BDCODTERREMETENTE, T.BDCODTERDESTINATARIO, "
                                                         "T.BDCODTERCOLETA, T.BDCODTERENTREGA"),
                (std::vector<std::string>{wNum + "|1|45|" + n + "|" + n + "|45"}))
          << wVez;
      EXPECT_EQ(Linhas("SELECT BDCODTER, BDCODCID FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " + std::to_string(c.FEmpresa) +
                       " AND BDNUMDOCINI = " + wNum),
                (std::vector<std::string>{"45|3304557"}))
          << wVez;
      ConfereLivros();
    }
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TTERCEIRO WHERE BDCGCTER = '33.444.555/0001-81'"),
            (std::vector<std::string>{"1"}));
}

// The observations of utility documents are kept by a second manager of the C195 tables: each run
// stages the file's observations under codes of its own, and the C595 rows must name the code the
// observation is stored under (entries and exits, two companies, the run repeated). A cancelled
// note keeps its adjustments without values only where the general parameters zero cancelled notes.
TEST_F(ImportacaoSpedUtilidadesLinhas, UtilityObservationsNameTheStoredObservationAndCancelledNotesAreZeroed) {
  auto wC500 = [](const char* prOper, const char* prNum, const char* prSituacao) {
    return Registro("C500", 27, {{2, prOper}, {3, "1"}, {4, "F1"}, {5, "06"}, {6, prSituacao}, {7, "1"}, {10, prNum},
                                 {11, "05032024"}, {12, "05032024"}, {13, "100,00"}, {15, "100,00"}, {26, "2"}, {27, "03"}});
  };
  auto wArquivo = [&](const std::string& prCNPJ) {
    return std::vector<std::string>{
        "|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
        "|0001|0|",
        "|0150|F1|FORNECEDOR CADASTRADO|1058|11222333000181||111|3550308||RUA A|1||CENTRO|",
        "|0460|OB1|PRIMEIRA OBSERVACAO|",
        "|0460|OB2|OBSERVACAO DAS CONTAS|",
        "|0990|5|",
        "|C001|0|",
        // A note of the entries with its own observation: its C195 and the C595 below are rows of
        // two managers of one class.
        "|C100|0|1|F1|01|00|1|533||05032024|05032024|100,00|0|0|0|100,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
        "|C195|OB1|OBSERVACAO DA NOTA|",
        "|C190|000|1102|0|100,00|0|0|0|0|0|0||",
        wC500("0", "530", "00"),
        Analitico("C590", "000", "1253", "18,00", "100,00", "18,00"),
        "|C595|OB2|CONTA DE ENTRADA|",
        Registro("C597", 8, {{2, "SP10090001"}, {3, "AJUSTE"}, {5, "100,00"}, {6, "18,00"}, {7, "18,00"}, {8, "0"}}),
        // A cancelled entry: its adjustment's values go where cancelled notes are zeroed.
        wC500("0", "531", "02"),
        Analitico("C590", "000", "1253", "18,00", "100,00", "18,00"),
        "|C595|OB2|CONTA CANCELADA|",
        Registro("C597", 8, {{2, "SP10090001"}, {3, "AJUSTE"}, {5, "100,00"}, {6, "18,00"}, {7, "18,00"}, {8, "2,00"}}),
        wC500("1", "532", "00"),
        Analitico("C590", "000", "5253", "18,00", "100,00", "18,00"),
        "|C595|OB2|CONTA DE SAIDA|",
        "|C990|14|",
        // Transport documents without access key (found again by a later run) with their D195.
        "|D001|0|",
        ImportacaoSpedUtilidadesTest_::D100("0", "F1", "57", "540", "", "05032024", "05032024", "30,00", "0"),
        Registro("D190", 9, {{2, "000"}, {3, "1353"}, {4, "0"}, {5, "30,00"}, {6, "0"}, {7, "0"}, {8, "0"}}),
        "|D195|OB1|FRETE DE ENTRADA|",
        ImportacaoSpedUtilidadesTest_::D100("1", "F1", "57", "541", "", "06032024", "06032024", "40,00", "0"),
        Registro("D190", 9, {{2, "000"}, {3, "5353"}, {4, "0"}, {5, "40,00"}, {6, "0"}, {7, "0"}, {8, "0"}}),
        "|D195|OB1|FRETE DE SAIDA|",
        "|D990|8|",
        "|9999|29|"};
  };
  auto wCodigos = [this](const char* prCabecalho, const char* prTabela, int prEmp) {
    return Linhas(std::string("SELECT CAST(H.BDNUMDOCINI AS INTEGER), COALESCE(O.BDCODEXP || ' de ' || O.BDCODEMP, "
                              "'sem observação ' || COALESCE(T.BDCODOBS, 0)), T.BDDESCCOMPL FROM ") +
                  prTabela + " T JOIN " + prCabecalho +
                  " H ON H.BDCODEMP = T.BDCODEMP AND H.BDCHAVE = T.BDCHAVE LEFT JOIN OKA_BASE_TOBSERVACAO O ON "
                  "O.BDCODOBS = T.BDCODOBS WHERE T.BDCODEMP = " +
                  std::to_string(prEmp) + " ORDER BY 1, T.BDORDEMOBS");
  };
  SQL("UPDATE OR INSERT INTO TPARGER (BDCODIGO, BDZERANFCANCELADA) VALUES (1, 'TRUE')");
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (1102000, '1102')");
  struct TCaso {
    int FEmpresa;
    std::string FCNPJ;
    bool FZera;
  };
  for (const TCaso& c : std::vector<TCaso>{{1, "12345678000195", true}, {4, "98765432000198", false}}) {
    SCOPED_TRACE(c.FEmpresa);
    SQL(std::string("UPDATE TPARGER SET BDZERANFCANCELADA = '") + (c.FZera ? "TRUE" : "FALSE") + "'");
    const std::string wArq = Grava(wArquivo(c.FCNPJ));
    for (int wVez = 0; wVez < 2; ++wVez) {
      Importador(c.FEmpresa, wArq)->Execute();
      EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
      std::vector<std::string> wEnt, wSai, wAju;
      const std::string wObs = "|OB2 de " + std::to_string(c.FEmpresa) + "|";
      // Documents without access key are found again by a second run: nothing is stored twice.
      {
        wEnt.insert(wEnt.end(), {"530" + wObs + "CONTA DE ENTRADA", "531" + wObs + "CONTA CANCELADA",
                                 "533|OB1 de " + std::to_string(c.FEmpresa) + "|OBSERVACAO DA NOTA"});
        wSai.push_back("532" + wObs + "CONTA DE SAIDA");
        wAju.insert(wAju.end(), {"530|100|18|0", c.FZera ? "531|0|0|0" : "531|100|18|2"});
      }
      std::sort(wEnt.begin(), wEnt.end());
      std::sort(wAju.begin(), wAju.end());
      EXPECT_EQ(wCodigos("OKA_EMP_TMOVENT", "OKA_EMP_TC195ENT", c.FEmpresa), wEnt) << wVez;
      EXPECT_EQ(wCodigos("OKA_EMP_TMOVSAI", "OKA_EMP_TC195SAI", c.FEmpresa), wSai) << wVez;
      std::vector<std::string> wD195E, wD195S;
      {
        wD195E.push_back("540|OB1 de " + std::to_string(c.FEmpresa) + "|FRETE DE ENTRADA");
        wD195S.push_back("541|OB1 de " + std::to_string(c.FEmpresa) + "|FRETE DE SAIDA");
      }
      EXPECT_EQ(wCodigos("OKA_EMP_TMOVENT", "OKA_EMP_TD195ENT", c.FEmpresa), wD195E) << wVez;
      EXPECT_EQ(wCodigos("OKA_EMP_TMOVSAI", "OKA_EMP_TD195SAI", c.FEmpresa), wD195S) << wVez;
      EXPECT_EQ(DoDocumento("OKA_EMP_TMOVENT", "OKA_EMP_TC197ENT",
                            "CAST(COALESCE(T.BDBICMS, 0) AS NUMERIC(18,2)), CAST(COALESCE(T.BDVLRICMS, 0) AS "
                            "NUMERIC(18,2)), CAST(COALESCE(T.BDOUTVLR, 0) AS NUMERIC(18,2))",
                            c.FEmpresa),
                wAju)
          << wVez;
      ConfereLivros();
    }
  }
}

}  // namespace ImportacaoSpedUtilidadesTest_

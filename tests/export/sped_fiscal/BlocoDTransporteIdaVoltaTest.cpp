// Block D of transport documents and passenger-ticket summaries there and back: an EFD file with a
// road-freight CT (D130 with consignee and redispatcher, a load D160 with its places D161 and its
// document D162), a transport service note (D110 with its route D120) and a daily movement summary
// (D400, two documents D410, a cancelled ticket D411, values by municipality D420) is imported by the
// SPED importer (confirmed through the review without a screen) and exported: the block D lines carry
// what was stored; the exported file imported into another company exports the same block D; the
// participant-code mode rewrites both participants of a D130 and the one of a D400.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "export/sped_fiscal/ImportacaoSpedIdaVoltaTeste.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/rtl/StrUtils.h"
#include "support/CenarioLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoDTransporteIdaVoltaTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;

// A register line from its fields by number (field 1 the register's name).
std::string LinhaRegistro(const std::string& prReg, int prCampos, const std::map<int, std::string>& prValores) {
  std::vector<std::string> f(static_cast<size_t>(prCampos) + 1);
  f[1] = prReg;
  for (const auto& [i, v] : prValores) f[static_cast<size_t>(i)] = v;
  std::string l;
  for (size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
  return l + "|";
}

class TransporteIdaVolta : public TExportacaoEfdTeste {
protected:
  std::vector<std::string> FRetidas;
  teste::TRevisaoSpedSemTela FRevisao{&FRetidas};
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> FCaixas;
  std::unique_ptr<TEdit_Codigo_Search_KVT> FPadraoModelo = std::make_unique<TEdit_Codigo_Search_KVT>(nullptr);
  teste::TArquivosSpedTeste FArquivos{"sped-transporte"};

  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    Exec("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, "
         "3550308)");
    Exec("UPDATE OR INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3304557, 'Rio de Janeiro', "
         "19, 3304557)");
    // The carrier, the redispatcher and the ticket agency are registered participants.
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (451, 'Transportes Um', "
         "'33.344.455/0001-83', '111', 3550308)");
    Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) VALUES (452, 'Redespacho Dois', "
         "'55.566.677/0001-83', '222', 3304557)");
    for (int n : {5353000, 5357000})
      Exec("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) + ", '" +
           std::to_string(n / 1000) + "')");
    for (const auto& [wModelo, wEspecie] :
         std::vector<std::pair<int, const char*>>{{7, "NFST"}, {8, "CTRC"}, {13, "BPR"}})
      Exec("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (" + std::to_string(wModelo) +
           ", '" + wEspecie + "')");
    // The code tables the loads name: the road transport type and the NF-e document type (the ICMS
    // CSTs are the official table every database has).
    Exec("UPDATE OR INSERT INTO OKA_BASE_TTABTIPOTRAN (BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN) VALUES (1, 0, "
         "'Rodoviário')");
    Exec("UPDATE OR INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (55, '55', 'NF-e')");
    FPadraoModelo->SetValor(451);
  }

  std::string CNPJ(int prEmp) {
    return TiraTodosSinais(
        FBanco.Conexao().ValorSQL("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = " + std::to_string(prEmp)).AsStringDef());
  }
  std::string Grava(const std::vector<std::string>& prLinhas) { return FArquivos.Grava(prLinhas); }
  // The lines of an exported file as another company's (its CNPJ in the 0000 line).
  std::string ComoDe(const std::string& prArquivo, int prEmp) {
    return Grava(teste::LinhasComoDaEmpresa(FBanco.Conexao(), prArquivo, prEmp));
  }

  // An attended run of March 2024 with every option on; the review confirms without a screen.
  void Importa(int prEmpresa, const std::string& prArquivo) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                        prArquivo, FCaixas);
    w->SetEditCodTerMod2(FPadraoModelo.get());
    w->Execute();
    EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  }

  // Both companies with their CNPJ and city, export parameters (the tickets consolidated in D300
  // when prD300) and product lines of their exits (the service item of D110 is a product).
  void Empresas(bool prD300) {
    for (const auto& [e, cnpj] : std::vector<std::pair<int, const char*>>{{cEmp, "12.345.678/0001-95"},
                                                                            {cOutra, "98.765.432/0001-98"}}) {
      Exec("UPDATE TEMPRESAS SET BDCNPJEMP = '" + std::string(cnpj) + "', BDCODCID = 3550308, BDCODUF = 26 WHERE "
           "BDCODEMP = " + std::to_string(e));
      ParametrosCom(e, 201001, [prD300](TOKA_INT_TSPEDICMSMGR& p) { p.SetEXP_REG_D300(prD300); });
      Exec("UPDATE OR INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDLANPROENT, BDLANPROSAI) VALUES (" +
           std::to_string(e) + ", 202401, 'FALSE', 'TRUE')");
    }
  }

  std::vector<std::string> Entrada() {
    return {"|0000|017|0|01032024|31032024|EMPRESA|" + CNPJ(cEmp) + "||SP|123|3550308||A|1|",
            "|0001|0|",
            "|0150|F1|TRANSPORTES UM|1058|33344455000183||111|3550308||RUA A|1||CENTRO|",
            "|0150|F2|REDESPACHO DOIS|1058|55566677000183||222|3304557||RUA B|2||CENTRO|",
            "|0190|UN|UNIDADE|",
            "|0200|S1|SERVICO DE TRANSPORTE|||UN|09|||||||",
            "|0990|6|",
            "|D001|0|",
            // A road-freight CT issued, with its complement, a load, its places and a document carried.
            LinhaRegistro("D100", 25, {{2, "1"}, {3, "0"}, {4, "F1"}, {5, "08"}, {6, "00"}, {7, "1"}, {9, "1001"},
                                       {11, "10032024"}, {12, "10032024"}, {15, "500,00"}, {16, "0,00"}, {17, "1"},
                                       {18, "500,00"}, {19, "500,00"}, {20, "60,00"}, {21, "0,00"}, {24, "3550308"},
                                       {25, "3304557"}}),
            "|D130|F1|F2|1|3550308|3304557|ABC1234|400,00|10,00|20,00|30,00|40,00|500,00|SP|",
            "|D160|D123|33344455000183|111|3550308|55566677000183|222|3304557|",
            "|D161|0|33344455000183|111|3550308|55566677000183|222|3304557|",
            "|D162|55|1|4567|09032024|1000,00|900,00|3|10,50|10,00|",
            "|D190|000|5353|12,00|500,00|500,00|60,00|0,00||",
            // A transport service note with its item and route.
            LinhaRegistro("D100", 25, {{2, "1"}, {3, "0"}, {4, "F1"}, {5, "07"}, {6, "00"}, {7, "1"}, {9, "1002"},
                                       {11, "11032024"}, {12, "11032024"}, {15, "200,00"}, {16, "0,00"}, {17, "0"},
                                       {18, "200,00"}, {19, "200,00"}, {20, "24,00"}, {21, "0,00"}, {24, "3550308"},
                                       {25, "3550308"}}),
            "|D110|1|S1|150,00|50,00|",
            "|D120|3550308|3304557|XYZ9876|SP|",
            "|D190|000|5353|12,00|200,00|200,00|24,00|0,00||",
            // A daily movement summary of two ticket documents, one with a cancelled ticket, and its
            // values by municipality.
            "|D400|F1|18|00|1||77|15032024|300,00|0,00|300,00|300,00|36,00|0,00|0,00||",
            "|D410|13|1||501|600|15032024|000|5357|12,00|200,00|0,00|200,00|200,00|24,00|",
            "|D411|550|",
            "|D410|13|1||601|650|15032024|000|5357|12,00|100,00|0,00|100,00|100,00|12,00|",
            "|D420|3550308|200,00|200,00|24,00|",
            "|D420|3304557|100,00|100,00|12,00|",
            "|D990|17|",
            "|9999|24|"};
  }
};

TEST_F(TransporteIdaVolta, TheStoredTransportRegistersAreExportedAndComeBackTheSame) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Empresas(false);
  Importa(cEmp, Grava(Entrada()));
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  const std::vector<std::string> wBlocoD = Bloco(wArquivo, 'D');
  // Participants by their registry codes (mode 0); the consignee and redispatcher declared in 0150,
  // the loads' people by their CNPJ and registration, cities by their IBGE codes, plates without
  // the hyphen they are stored with; the D420 values summed back from the documents' shares.
  EXPECT_EQ(wBlocoD,
            (std::vector<std::string>{
                "|D001|0|",
                "|D100|1|0|451|08|00|1||1001||10032024|10032024|||500,00|0,00|1|500,00|500,00|60,00|0,00|||3550308|"
                "3304557|",
                "|D130|451|452|1|3550308|3304557|ABC1234|400,00|10,00|20,00|30,00|40,00|500,00|SP|",
                "|D160|D123|33344455000183|111|3550308|55566677000183|222|3304557|",
                "|D161|0|33344455000183|111|3550308|55566677000183|222|3304557|",
                "|D162|55|1|4567|09032024|1000,00|900,00|3|10,50|10,00|",
                "|D190|000|5353|12,00|500,00|500,00|60,00|0,00||",
                "|D100|1|0|451|07|00|1||1002||11032024|11032024|||200,00|0,00|0|200,00|200,00|24,00|0,00|||3550308|"
                "3550308|",
                "|D110|1|S1|150,00|50,00|",
                "|D120|3550308|3304557|XYZ9876|SP|",
                "|D190|000|5353|12,00|200,00|200,00|24,00|0,00||",
                "|D400|451|18|00|1||77|15032024|300,00|0,00|300,00|300,00|36,00|0,00|0,00||",
                "|D410|13|1||501|600|15032024|000|5357|12,00|200,00|0,00|200,00|200,00|24,00|",
                "|D411|550|",
                "|D410|13|1||601|650|15032024|000|5357|12,00|100,00|0,00|100,00|100,00|12,00|",
                "|D420|3304557|100,00|100,00|12,00|",
                "|D420|3550308|200,00|200,00|24,00|",
                "|D990|18|"}));
  for (const char* l : {"|9900|D130|1|", "|9900|D160|1|", "|9900|D400|1|", "|9900|D410|2|", "|9900|D420|2|"})
    EXPECT_NE(wArquivo.find(l), std::string::npos) << l;
  // A second export: the same bytes.
  EXPECT_EQ(Exporta(cEmp, 2024, 3), wArquivo);
  const std::string wOutro = ComoDe(wArquivo, cOutra);
  Importa(cOutra, wOutro);
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'D'), wBlocoD);
  Conferir();
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// A company whose parameters consolidate its passenger tickets in D300: the consolidated lines
// come back as they were read, with their cancelled tickets and values by municipality, and the
// other company's export of the file gives the same block D.
TEST_F(TransporteIdaVolta, ConsolidatedTicketsComeBackAsD300) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Empresas(true);
  const std::vector<std::string> wD300{
      "|D300|13|1||701|750|000|5357|12,00|16032024|90,00|5,00|80,00|2,00|3,00|90,00|10,80|0,00|||",
      "|D301|720|",
      "|D301|735|",
      "|D310|3304557|30,00|30,00|3,60|",
      "|D310|3550308|60,00|60,00|7,20|",
      "|D300|14|2||801|820|040|5357|0,00|17032024|40,00|0,00|40,00|0,00|0,00|0,00|0,00|0,00|||"};
  std::vector<std::string> wArquivo{"|0000|017|0|01032024|31032024|EMPRESA|" + CNPJ(cEmp) + "||SP|123|3550308||A|1|",
                                    "|0001|0|", "|0990|2|", "|D001|0|"};
  wArquivo.insert(wArquivo.end(), wD300.begin(), wD300.end());
  wArquivo.insert(wArquivo.end(), {"|D990|8|", "|9999|12|"});
  Exec("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (14, 'BPA')");
  Importa(cEmp, Grava(wArquivo));
  const std::string wExportado = Exporta(cEmp, 2024, 3);
  std::vector<std::string> wEsperado{"|D001|0|"};
  wEsperado.insert(wEsperado.end(), wD300.begin(), wD300.end());
  wEsperado.push_back("|D990|8|");
  EXPECT_EQ(Bloco(wExportado, 'D'), wEsperado);
  Importa(cOutra, ComoDe(wExportado, cOutra));
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'D'), wEsperado);
  Conferir();
  const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}

// The road-freight complement as its screen saves it, exported under the participant-code mode
// that writes CNPJ and registration: both participants of the D130 are rewritten and declared.
TEST_F(TransporteIdaVolta, TheCodeModeRewritesBothParticipantsOfAD130) {
  teste::TCenarioLivros c(FBanco.Conexao());
  auto wSaida = teste::TCenarioLivros::SaidaPadrao();
  wSaida.Modelo = 8;
  wSaida.Serie = "1";
  c.Grava(wSaida);
  {
    TComponent wDono(nullptr);
    auto* m = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_EMP_TD130COMPCON where 1 = 0");
    m->Append();
    m->FN("BDCODEMP").SetAsInteger(cEmp);
    m->FN("BDCHAVE").SetAsInteger(wSaida.Chave);
    m->FN("BDORDEM").SetAsInteger(1);
    m->FN("BDCODTERCONSIGNATARIO").SetAsInteger(451);
    m->FN("BDCODTERREDESPACHANTE").SetAsInteger(452);
    m->FN("BDINDFRETERED").SetAsInteger(3);
    m->FN("BDPLACAID").SetAsString("ABC-1234");
    m->FN("BDVLRTOTALFRETE").SetAsFloat(1500);
    m->Post();
  }
  ParametrosCom(cEmp, 201001, [](TOKA_INT_TSPEDICMSMGR& p) { p.SetTIPOEXPCODPART(1); });
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  std::vector<std::string> wD130;
  for (const std::string& l : Bloco(wArquivo, 'D'))
    if (l.rfind("|D130|", 0) == 0) wD130.push_back(l);
  // A stored redispatch indicator 3 is the layout's 9 ("other").
  EXPECT_EQ(wD130, (std::vector<std::string>{"|D130|33344455000183_111|55566677000183_222|9|||ABC1234|0,00|0,00|0,00|"
                                             "0,00|0,00|1500,00||"}));
  for (const char* p : {"|0150|33344455000183_111|", "|0150|55566677000183_222|"})
    EXPECT_NE(wArquivo.find(p), std::string::npos) << p;
  Conferir();
}

}  // namespace BlocoDTransporteIdaVoltaTest_
}  // namespace escrita

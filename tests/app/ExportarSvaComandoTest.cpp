// "escrita exportar sva" as a user runs it, on notes stored by "escrita importar nfe": a purchase
// with freight, insurance, discount, IPI and an ST line, a sale with two PIS/COFINS situations, the
// same sale stored as another company's purchase; every file checked against its register's length
// in each layout, the fields the notes fix read at their positions, a second run byte-equal, the
// other company's rows absent. Then the run itself, driven as the host's screen drives it: months
// in order with their progress, the range form of the queries, the screen's products, a cancel in
// the middle of a month, a bad period.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "app/SintegraTeste.h"
#include "core/uYKTypes.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/sintegra/uOKA_EMP_TMOVSAIEXPDBMgr.h"
#include "export/federal/uExportacaoSVADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/GeradorExportacao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/EstruturaSva.h"
#include "support/NFeTeste.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {
namespace ExportarSvaComandoTest_ {

namespace fs = std::filesystem;
using teste::nfe::TLinhaNota;
using teste::nfe::TNota;

// One NCM per line position (the product code is the position). The purchase of March: a taxed line with freight, insurance, discount and IPI, an ST line, both
// with PIS/COFINS credit (CST 50); the sale of March: CST 01 and 06; a purchase of February.
TNota Compra() {
  TNota n;
  n.Numero = 4101;
  n.Data = "2024-03-08";
  n.NatOp = "Compra";
  TLinhaNota a;
  a.CFOP = "5101";
  a.Prod = 150000, a.Frete = 5000, a.Seg = 2000, a.Desc = 1000, a.IPI = 7500;
  a.CSTPisCofins = "50";
  a.NCM = "84713012";
  TLinhaNota b;
  b.CFOP = "5403";
  b.Prod = 80000, b.ST = 12000;
  b.CSTPisCofins = "50";
  b.NCM = "22021000";
  n.Linhas = {a, b};
  return n;
}

TNota Venda() {
  TNota n;
  n.Numero = 777;
  n.Emit = teste::nfe::cEmpresa;
  n.Dest = teste::nfe::cOutra;
  n.Data = "2024-03-15";
  TLinhaNota a;
  a.Prod = 250000;
  a.CSTPisCofins = "01";
  a.NCM = "84713012";
  TLinhaNota b;
  b.Prod = 40000;
  b.CSTPisCofins = "06";
  n.Linhas = {a, b};
  return n;
}

TNota CompraFevereiro() {
  TNota n = Compra();
  n.Numero = 3990;
  n.Data = "2024-02-20";
  n.Linhas.resize(1);
  n.Linhas[0].Prod = 100000;
  n.Linhas[0].Frete = n.Linhas[0].Seg = n.Linhas[0].Desc = n.Linhas[0].IPI = 0;
  return n;
}

class ExportarSvaComando : public teste::TComandoTeste {
protected:
  void Importa(int prEmpresa, const std::vector<TNota>& prNotas, const std::string& prPasta) {
    fs::create_directories(FPasta / prPasta);
    for (const TNota& n : prNotas)
      std::ofstream(FPasta / prPasta / ("nota" + std::to_string(n.Numero) + ".xml"), std::ios::binary)
          << teste::nfe::TextoNota(n);
    std::string s;
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(prEmpresa) + " " +
                          teste::EmAspasShell((FPasta / prPasta).string()),
                      s),
              0)
        << s;
  }
  void Prepara() {
    std::string s;
    // An industrial company: the IPI of its purchases is kept on their lines.
    ASSERT_EQ(Escrita("empresa criar --codigo 12 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308 "
                      "--atividade industrial",
                      s),
              0)
        << s;
    ASSERT_EQ(Escrita("empresa criar --codigo 13 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308", s), 0)
        << s;
    Importa(12, {Compra(), Venda(), CompraFevereiro()}, "notas12");
    Importa(13, {Venda()}, "notas13");
  }
  // The files of the folder: name and bytes.
  std::map<std::string, std::string> Arquivos(const fs::path& prPasta) {
    std::map<std::string, std::string> w;
    for (const auto& e : fs::directory_iterator(prPasta))
      if (e.is_regular_file()) w[e.path().filename().string()] = teste::BytesArquivoSva(e.path());
    return w;
  }
  fs::path NovaPasta(const std::string& prNome) {
    fs::create_directories(FPasta / prNome);
    return FPasta / prNome;
  }
  static std::string Centavos(long long c, int prTamanho) {
    std::string w = std::to_string(c);
    return std::string(static_cast<size_t>(prTamanho) - w.size(), '0') + w;
  }
};

TEST_F(ExportarSvaComando, TheImportedNotesGiveFilesOfTheLayoutsAndASecondRunTheSameBytes) {
  Prepara();
  std::string s;
  const fs::path wSaida = FPasta / "perdcomp";
  fs::create_directories(wSaida);
  ASSERT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-02-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("Arquivos: "), std::string::npos) << s;
  const auto wArquivos = Arquivos(wSaida);
  // Every file of company 12, of its months and registers; none of company 13.
  for (const char* a : {"SVA_000012_202403_4_3_1.TXT", "SVA_000012_202403_4_3_2.TXT", "SVA_000012_202403_4_10_1.TXT",
                        "SVA_000012_202403_4_10_4.TXT", "SVA_000012_202403_4_11_1.TXT", "SVA_000012_202403_4_11_3.TXT",
                        "SVA_000012_202402_4_3_1.TXT", "SVA_000012_202402_4_10_4.TXT",
                        "SVA_000012_202402_202403_4_9_1.TXT", "SVA_000012_202402_202403_4_9_4.TXT",
                        "SVA_000012_202402_202403_4_9_5.TXT"})
    EXPECT_EQ(wArquivos.count(a), 1u) << a << "\n" << s;
  for (const auto& a : wArquivos) {
    EXPECT_EQ(a.first.rfind("SVA_000012_", 0), 0u) << a.first;
    EXPECT_EQ(teste::ProblemasEstruturaSva(wSaida / a.first, true), std::vector<std::string>{});
  }
  // 4.3.1 of March: the purchase and the sale (company 13's copy of the sale is not here).
  const auto l431 = teste::LinhasSva(wSaida / "SVA_000012_202403_4_3_1.TXT");
  ASSERT_EQ(l431.size(), 2u);
  const TNota wCompra = Compra();
  const std::string& c = l431[0];
  EXPECT_EQ(teste::CampoSva(c, 1, 1), "E");
  EXPECT_EQ(teste::CampoSva(c, 2, 3), "55");
  EXPECT_EQ(teste::CampoSva(c, 9, 17), "000004101");
  EXPECT_EQ(teste::CampoSva(c, 18, 25), "08032024");
  EXPECT_EQ(teste::CampoSva(c, 26, 39), teste::nfe::cFornecedor);
  // Goods, discount, freight, insurance, IPI, ST and the note's value, in cents.
  EXPECT_EQ(teste::CampoSva(c, 48, 64), Centavos(230000, 17));
  EXPECT_EQ(teste::CampoSva(c, 65, 81), Centavos(1000, 17));
  EXPECT_EQ(teste::CampoSva(c, 82, 98), Centavos(5000, 17));
  EXPECT_EQ(teste::CampoSva(c, 99, 115), Centavos(2000, 17));
  EXPECT_EQ(teste::CampoSva(c, 133, 149), Centavos(7500, 17));
  EXPECT_EQ(teste::CampoSva(c, 150, 166), Centavos(12000, 17));
  EXPECT_EQ(teste::CampoSva(c, 167, 183), Centavos(teste::nfe::ValorNota(wCompra), 17));
  EXPECT_EQ(teste::CampoSva(l431[1], 1, 1), "S");
  EXPECT_EQ(teste::CampoSva(l431[1], 9, 17), "000000777");

  // 4.3.2: the purchase's lines in order, the quantity with three decimals, the IPI and its CST.
  const auto l432 = teste::LinhasSva(wSaida / "SVA_000012_202403_4_3_2.TXT");
  ASSERT_EQ(l432.size(), 4u);
  EXPECT_EQ(teste::CampoSva(l432[0], 26, 28), "001");
  EXPECT_EQ(teste::CampoSva(l432[1], 26, 28), "002");
  // The entry's own CFOP (the supplier's 5101 and 5403 booked as 1101 and 1403).
  EXPECT_EQ(teste::CampoSva(l432[0], 94, 97), "1101");
  EXPECT_EQ(teste::CampoSva(l432[1], 94, 97), "1403");
  EXPECT_EQ(teste::CampoSva(l432[0], 104, 111), "84713012");
  EXPECT_EQ(teste::CampoSva(l432[0], 112, 128), Centavos(1000, 17));
  EXPECT_EQ(teste::CampoSva(l432[0], 149, 165), Centavos(150000, 17));
  EXPECT_EQ(teste::CampoSva(l432[0], 206, 222), Centavos(7500, 17));
  EXPECT_EQ(teste::CampoSva(l432[1], 283, 299), Centavos(12000, 17));

  // 4.10.1: the sale's lines, CST 01 and 06, the rate with four decimals and the PIS of CST 01.
  const auto l4101 = teste::LinhasSva(wSaida / "SVA_000012_202403_4_10_1.TXT");
  ASSERT_EQ(l4101.size(), 2u);
  EXPECT_EQ(teste::CampoSva(l4101[0], 28, 29), "01");
  EXPECT_EQ(teste::CampoSva(l4101[0], 30, 37), "00016500");
  EXPECT_EQ(teste::CampoSva(l4101[0], 55, 71), Centavos(4125, 17));
  EXPECT_EQ(teste::CampoSva(l4101[1], 28, 29), "06");
  EXPECT_EQ(teste::CampoSva(l4101[0], 116, 123), "15032024");
  // 4.10.4: the purchase's credits, CST 50, all in the taxed domestic market.
  const auto l4104 = teste::LinhasSva(wSaida / "SVA_000012_202403_4_10_4.TXT");
  ASSERT_EQ(l4104.size(), 2u);
  EXPECT_EQ(teste::CampoSva(l4104[0], 28, 29), "50");
  const long long wPis = wCompra.Linhas[0].ValorPIS();
  EXPECT_EQ(teste::CampoSva(l4104[0], 72, 88), Centavos(wPis, 17));
  EXPECT_EQ(teste::CampoSva(l4104[0], 106, 122), Centavos(wPis, 17));
  EXPECT_EQ(teste::CampoSva(l4104[0], 55, 71), Centavos(0, 17));
  // 4.11.3 (documents received): the accounting value (the note's, IPI and ST in it) as the base of
  // each tax, zeros from 181 to 253.
  const auto l4113 = teste::LinhasSva(wSaida / "SVA_000012_202403_4_11_3.TXT");
  ASSERT_EQ(l4113.size(), 1u);
  for (int p : {30, 69, 108, 147}) EXPECT_EQ(teste::CampoSva(l4113[0], p, p + 16), Centavos(teste::nfe::ValorNota(wCompra), 17)) << p;
  EXPECT_EQ(teste::CampoSva(l4113[0], 181, 253), std::string(73, '0'));
  // 4.9.4 and 4.9.5 begin with the first day of the period.
  for (const auto& l : teste::LinhasSva(wSaida / "SVA_000012_202402_202403_4_9_5.TXT"))
    EXPECT_EQ(teste::CampoSva(l, 1, 8), "01022024");
  EXPECT_EQ(teste::CampoSva(teste::LinhasSva(wSaida / "SVA_000012_202402_202403_4_9_4.TXT").at(0), 1, 8), "01022024");

  // A second run writes the same bytes.
  const fs::path wSegunda = FPasta / "segunda";
  fs::create_directories(wSegunda);
  ASSERT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-02-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                        teste::EmAspasShell(wSegunda.string()),
                    s),
            0)
      << s;
  EXPECT_EQ(Arquivos(wSegunda), wArquivos);

  // Sinco: 6-digit numbers, no 4.10.x nor 4.11.x.
  const fs::path wSinco = FPasta / "sinco";
  fs::create_directories(wSinco);
  ASSERT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-02-01 --fim 2024-03-31 --layout sinco --pasta " +
                        teste::EmAspasShell(wSinco.string()),
                    s),
            0)
      << s;
  // The registries 4.9.x are the same lines in both layouts.
  for (const char* r : {"4_9_1", "4_9_4", "4_9_5"}) {
    const std::string a = std::string("SVA_000012_202402_202403_") + r + ".TXT";
    EXPECT_EQ(Arquivos(wSinco).at(a), wArquivos.at(a)) << a;
  }
  for (const auto& a : Arquivos(wSinco)) {
    EXPECT_EQ(a.first.find("_4_10_"), std::string::npos) << a.first;
    EXPECT_EQ(a.first.find("_4_11_"), std::string::npos) << a.first;
    EXPECT_EQ(teste::ProblemasEstruturaSva(wSinco / a.first, false), std::vector<std::string>{});
  }
  EXPECT_EQ(teste::CampoSva(teste::LinhasSva(wSinco / "SVA_000012_202403_4_3_1.TXT").at(0), 9, 14), "004101");
  ConfereLivros("após as exportações");
}

TEST_F(ExportarSvaComando, ServicesImportedFromACitysFileGiveTheServiceRegisters) {
  const teste::TCasoLeiauteNFSe k{"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0,
                                  {}, "SC"};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --serie A --leiaute 10 "
                    "--desde 202001",
                    s),
            0)
      << s;
  const auto a = teste::ArquivosNFSe(k, 3, FPasta / "nfse3");
  // The first note's taker is a person, known by the CPF.
  std::string wXml;
  {
    std::ifstream f(a[0], std::ios::binary);
    std::stringstream b;
    b << f.rdbuf();
    wXml = b.str();
  }
  const std::string cTomador = "<IdentificacaoTomador><CpfCnpj><Cnpj>12345678000195</Cnpj>";
  ASSERT_NE(wXml.find(cTomador), std::string::npos);
  wXml.replace(wXml.find(cTomador), cTomador.size(), "<IdentificacaoTomador><CpfCnpj><Cpf>52998224725</Cpf>");
  fs::create_directories(FPasta / "nfse3");
  const fs::path wArquivo = FPasta / "nfse3" / "emitida.xml";
  std::ofstream(wArquivo, std::ios::binary | std::ios::trunc) << wXml;
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(wArquivo.string()), s), 0) << s;
  const fs::path wSaida = NovaPasta("servicos");
  ASSERT_EQ(Escrita("exportar sva --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            0)
      << s;
  const auto wArquivos = Arquivos(wSaida);
  for (const auto& f : wArquivos) EXPECT_EQ(teste::ProblemasEstruturaSva(wSaida / f.first, true), std::vector<std::string>{});
  // Issued services: 4.3.5 and 4.3.6 (not 4.3.8 and 4.3.9), written again by 4.11.2, 4.11.5, 4.10.2
  // and 4.10.6, one line per document or item.
  for (const char* r : {"4_3_5", "4_3_6", "4_11_2", "4_11_5", "4_10_2", "4_10_6"})
    EXPECT_EQ(wArquivos.count(std::string("SVA_000003_202403_") + r + ".TXT"), 1u) << r << "\n" << s;
  EXPECT_EQ(wArquivos.count("SVA_000003_202403_4_3_8.TXT"), 0u);
  const auto l436 = teste::LinhasSva(wSaida / "SVA_000003_202403_4_3_6.TXT");
  EXPECT_EQ(teste::LinhasSva(wSaida / "SVA_000003_202403_4_10_2.TXT").size(), l436.size());
  const auto l4106 = teste::LinhasSva(wSaida / "SVA_000003_202403_4_10_6.TXT");
  ASSERT_EQ(l4106.size(), l436.size());
  for (const auto& l : l4106) {
    EXPECT_EQ(teste::CampoSva(l, 40, 41), "50");
    EXPECT_EQ(teste::CampoSva(l, 135, 136), "50");
    for (int p : {67, 101, 162, 196}) EXPECT_EQ(teste::CampoSva(l, p, p + 16), std::string(17, '0')) << p;
  }
  for (const auto& l : teste::LinhasSva(wSaida / "SVA_000003_202403_4_11_2.TXT"))
    EXPECT_EQ(teste::CampoSva(l, 140, 173), std::string(34, '0'));
  for (const auto& l : teste::LinhasSva(wSaida / "SVA_000003_202403_4_11_5.TXT"))
    EXPECT_EQ(teste::CampoSva(l, 154, 187), std::string(34, '0'));
  // The person's CPF at the right of 4.3.5 and 4.11.5, three blanks before it; a CNPJ fills the field.
  for (const char* r : {"4_3_5", "4_11_5"}) {
    std::vector<std::string> wTomadores;
    for (const auto& l : teste::LinhasSva(wSaida / ("SVA_000003_202403_" + std::string(r) + ".TXT")))
      wTomadores.push_back(teste::CampoSva(l, 23, 36));
    EXPECT_NE(std::find(wTomadores.begin(), wTomadores.end(), "   52998224725"), wTomadores.end()) << r;
    EXPECT_NE(std::find(wTomadores.begin(), wTomadores.end(), "12345678000195"), wTomadores.end()) << r;
  }
  // Sinco: the service documents of 107 characters, items of 160.
  const fs::path wSinco = NovaPasta("servicos-sinco");
  ASSERT_EQ(Escrita("exportar sva --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --layout sinco --pasta " +
                        teste::EmAspasShell(wSinco.string()),
                    s),
            0)
      << s;
  for (const auto& f : Arquivos(wSinco)) EXPECT_EQ(teste::ProblemasEstruturaSva(wSinco / f.first, false), std::vector<std::string>{});
  EXPECT_EQ(Arquivos(wSinco).count("SVA_000003_202403_4_3_5.TXT"), 1u);
  ConfereLivros("após a exportação dos serviços");
}

// Two cash registers read on the same day, product P1 under the 18 % total on both (one 4.3.10
// line, quantities and values added, the PIS and COFINS rates kept), P3 under the substitution
// total, and another day: the daily summaries of the readings imported from an EFD file.
TEST_F(ExportarSvaComando, ReadingsOfADayGiveOneSummaryLinePerProductAndRate) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  ASSERT_EQ(Escrita("empresa alterar --codigo 1 --perfil B", s), 0) << s;
  const std::vector<std::string> cSped = {
      "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|Produto 1|||UN|00|22021000||22||18,00||",
      "|0200|P3|Produto 3|||UN|00|22029000||22||0,00||",
      "|0990|6|",
      "|C001|0|",
      "|C400|2D|ECF-IF|SERIE-A|1|",
      "|C405|06032024|1235|568|180|10300,00|1230,00|",
      "|C420|01T1800|1200,00|01||",
      "|C425|P1|2|UN|1200,00|19,80|91,20|",
      "|C425_KVT_PIS|01|1200,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|1200,00|7,6000|0|0|",
      "|C420|F1|30,00|||",
      "|C425|P3|10|UN|30,00|0|0|",
      "|C425_KVT_PIS|04|0|0|0|0|",
      "|C425_KVT_COFINS|04|0|0|0|0|",
      "|C490|000|5102|18,00|1200,00|1200,00|216,00||",
      "|C490|060|5405|0|30,00|0|0||",
      "|C405|07032024|1236|569|181|11530,00|1000,00|",
      "|C420|01T1800|1000,00|01||",
      "|C425|P1|1|UN|1000,00|16,50|76,00|",
      "|C425_KVT_PIS|01|1000,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|1000,00|7,6000|0|0|",
      "|C490|000|5102|18,00|1000,00|1000,00|180,00||",
      "|C400|2D|ECF-IF|SERIE-C|2|",
      "|C405|06032024|77|80|12|5000,00|1500,00|",
      "|C420|01T1800|1500,00|01||",
      "|C425|P1|3|UN|1500,00|24,75|114,00|",
      "|C425_KVT_PIS|01|1500,00|1,6500|0|0|",
      "|C425_KVT_COFINS|01|1500,00|7,6000|0|0|",
      "|C490|000|5102|18,00|1500,00|1500,00|270,00||",
      "|C990|33|",
      "|9001|1|",
      "|9990|2|",
      "|9999|43|"};
  for (int n : {5102000, 5405000})
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                             ", '" + std::to_string(n / 1000) + "')");
  std::string wTexto;
  for (const auto& l : cSped) wTexto += l + "\r\n";
  std::ofstream(FPasta / "sped.txt", std::ios::binary) << wTexto;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;
  const fs::path wSaida = NovaPasta("leituras");
  ASSERT_EQ(Escrita("exportar sva --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            0)
      << s;
  const auto l4310 = teste::LinhasSva(wSaida / "SVA_000001_202403_4_3_10.TXT");
  EXPECT_EQ(teste::ProblemasEstruturaSva(wSaida / "SVA_000001_202403_4_3_10.TXT", true), std::vector<std::string>{});
  // The 6th: P1 of both machines in one line (5 units, 2.700,00), then P3; the 7th: P1.
  ASSERT_EQ(l4310.size(), 3u) << s;
  EXPECT_EQ(teste::CampoSva(l4310[0], 1, 8), "06032024");
  EXPECT_EQ(Trim(teste::CampoSva(l4310[0], 11, 30)), "P1");
  EXPECT_EQ(teste::CampoSva(l4310[0], 39, 55), Centavos(5000, 17));
  EXPECT_EQ(teste::CampoSva(l4310[0], 56, 72), Centavos(270000, 17));
  EXPECT_EQ(teste::CampoSva(l4310[0], 73, 77), "01800");
  EXPECT_EQ(teste::CampoSva(l4310[0], 95, 111), Centavos(270000, 17));
  EXPECT_EQ(Trim(teste::CampoSva(l4310[1], 11, 30)), "P3");
  EXPECT_EQ(teste::CampoSva(l4310[2], 1, 8), "07032024");
  // 4.10.3 over the same rows: "18" and "01" whatever the rows hold, the PIS rate not added up.
  const auto l4103 = teste::LinhasSva(wSaida / "SVA_000001_202403_4_10_3.TXT");
  ASSERT_EQ(l4103.size(), 3u);
  for (const auto& l : l4103) {
    EXPECT_EQ(teste::CampoSva(l, 9, 10), "18");
    EXPECT_EQ(teste::CampoSva(l, 31, 32), "01");
    EXPECT_EQ(teste::CampoSva(l, 75, 76), "01");
  }
  EXPECT_EQ(teste::CampoSva(l4103[0], 33, 40), "00000165");
  EXPECT_EQ(teste::CampoSva(l4103[0], 58, 74), Centavos(4455, 17));
  ConfereLivros("após a exportação das leituras");
}

// Two sales to a person (a CPF) of the same product: one stays an NF-e (4.3.1/4.3.2), the other made
// a note of model 65 by "escrita troca-global", as a user corrects a model (4.3.3/4.3.4 and their
// 4.11.4). The CPF stands at the left of 4.3.1, 4.3.3 and 4.11.4 and at the right of 4.3.4, without
// its marks; the same product named by the freight and the water product of the
// screen is listed once in 4.9.5.
TEST_F(ExportarSvaComando, APersonsCpfStandsWhereEachRegisterPutsItAndAProductOfTwoKindsIsListedOnce) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  constexpr const char* cCPF = "52998224725";
  std::vector<TNota> wNotas;
  for (int n : {901, 902}) {
    TNota v;
    v.Numero = n;
    v.Emit = teste::nfe::cEmpresa;
    v.Dest = cCPF;
    v.ConsumidorFinal = true;
    v.Data = "2024-03-12";
    TLinhaNota a;
    a.Prod = 123456;
    a.Frete = 1500;
    a.Desc = 500;
    a.CSTPisCofins = "01";
    v.Linhas = {a};
    wNotas.push_back(v);
  }
  Importa(1, wNotas, "cpf");
  ASSERT_EQ(Escrita("troca-global --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo saidas --modelo 55:65 "
                    "--filtro-documento-inicial 902 --filtro-documento-final 902 --sim",
                    s),
            0)
      << s;
  const std::string wCodigo = Linhas("select first 1 coalesce(nullif(trim(V.BDCODSAIDA), ''), V.BDCODPROD) from "
                                     "TCADPRO_VINC V where V.BDCODEMP = 1 and exists (select 1 from OKA_EMP_TMOVPROSAI P "
                                     "where P.BDCODEMP = 1 and cast(P.BDCODPROD as varchar(60)) = V.BDCODPROD)")
                                  .at(0);
  std::ofstream(FPasta / "produtos.json") << "{\"frete\": \"" << wCodigo << "\", \"agua\": \"" << wCodigo << "\"}";
  const fs::path wSaida = NovaPasta("cpf-saida");
  ASSERT_EQ(Escrita("exportar sva --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --layout perdcomp --produtos " +
                        teste::EmAspasShell((FPasta / "produtos.json").string()) + " --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            0)
      << s;
  for (const auto& a : Arquivos(wSaida))
    EXPECT_EQ(teste::ProblemasEstruturaSva(wSaida / a.first, true), std::vector<std::string>{}) << a.first;
  const std::string cEsquerda = std::string(cCPF) + "   ", cDireita = "   " + std::string(cCPF);
  struct TCaso {
    const char* Registro;
    int Inicio;
    std::string Esperado;
  };
  const TCaso cCasos[] = {{"4_3_1", 26, cEsquerda}, {"4_3_3", 25, cEsquerda}, {"4_11_4", 25, cEsquerda},
                          {"4_3_4", 25, cDireita}};
  for (const TCaso& k : cCasos) {
    const auto l = teste::LinhasSva(wSaida / ("SVA_000001_202403_" + std::string(k.Registro) + ".TXT"));
    ASSERT_EQ(l.size(), 1u) << k.Registro << "\n" << s;
    EXPECT_EQ(teste::CampoSva(l[0], k.Inicio, k.Inicio + 13), k.Esperado) << k.Registro;
  }
  EXPECT_EQ(teste::CampoSva(teste::LinhasSva(wSaida / "SVA_000001_202403_4_3_1.TXT").at(0), 9, 17), "000000901");
  EXPECT_EQ(teste::CampoSva(teste::LinhasSva(wSaida / "SVA_000001_202403_4_3_3.TXT").at(0), 1, 2), "65");
  int wVezes = 0;
  for (const auto& l : teste::LinhasSva(wSaida / "SVA_000001_202403_202403_4_9_5.TXT"))
    wVezes += Trim(teste::CampoSva(l, 9, 28)) == wCodigo;
  EXPECT_EQ(wVezes, 1);
  ConfereLivros("após a exportação das vendas a pessoa física");
}

// The same cash-register readings (one machine, two days: P1 under the 18 % total, P3 under the
// substitution total) stored by "escrita importar sped" from an EFD file in company 1 and by "escrita
// importar sintegra" from registers 60M, 60A, 60I and 75 in company 2: the daily summaries 4.3.10
// of both are the same lines.
TEST_F(ExportarSvaComando, ReadingsFromSintegraRegister60GiveTheSummariesTheEfdFileGives) {
  namespace sg = teste::sintegra;
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  for (const char* c : {"1", "2"}) ASSERT_EQ(Escrita(std::string("empresa alterar --codigo ") + c + " --perfil B", s), 0) << s;
  for (int n : {5102000, 5405000})
    FBanco.Conexao().ExecSQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (" + std::to_string(n) +
                             ", '" + std::to_string(n / 1000) + "')");
  const std::vector<std::string> cSped = {
      "|0000|017|0|01032024|31032024|DEMO|11222333000181||SP|123|3550308||B|1|",
      "|0001|0|",
      "|0190|UN|UNIDADE|",
      "|0200|P1|AGUA MINERAL 500ML|||UN|00|22021000||22||18,00||",
      "|0200|P3|REFRIGERANTE LATA|||UN|00|22029000||22||0,00||",
      "|0990|6|",
      "|C001|0|",
      "|C400|2D|ECF-IF|BE0123456789|1|",
      "|C405|06032024|1235|568|180|10300,00|1230,00|",
      "|C420|01T1800|1200,00|01||",
      "|C425|P1|2|UN|1200,00|0|0|",
      "|C420|F1|30,00|||",
      "|C425|P3|10|UN|30,00|0|0|",
      "|C490|000|5102|18,00|1200,00|1200,00|216,00||",
      "|C490|060|5405|0|30,00|0|0||",
      "|C405|07032024|1236|569|181|11300,00|1000,00|",
      "|C420|01T1800|1000,00|01||",
      "|C425|P1|1|UN|1000,00|0|0|",
      "|C490|000|5102|18,00|1000,00|1000,00|180,00||",
      "|C990|16|",
      "|9001|1|",
      "|9990|2|",
      "|9999|26|"};
  std::string wTexto;
  for (const auto& l : cSped) wTexto += l + "\r\n";
  std::ofstream(FPasta / "sped.txt", std::ios::binary) << wTexto;
  ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell((FPasta / "sped.txt").string()), s), 0) << s;

  // The same readings as the machine's Sintegra file gives them (values in cents, quantities with
  // three decimals, the item's unit value).
  const std::string cSerie = "BE0123456789";
  auto m60 = [&](const char* d, int crz, int coo, long long bruta, long long gt) {
    return "60M" + std::string(d) + sg::Texto(cSerie, 20) + sg::Numero(1, 3) + "2D" + sg::Numero(coo - 1, 6) +
           sg::Numero(coo, 6) + sg::Numero(crz, 6) + sg::Numero(180, 3) + sg::Numero(bruta, 16) + sg::Numero(gt, 16) +
           std::string(37, ' ');
  };
  auto a60 = [&](const char* d, const char* tot, long long v) {
    return "60A" + std::string(d) + sg::Texto(cSerie, 20) + sg::Texto(tot, 4) + sg::Numero(v, 12) + std::string(79, ' ');
  };
  auto i60 = [&](const char* d, int coo, int item, const char* prod, long long qtd, long long unit, long long base,
                 const char* tot, long long icms) {
    return "60I" + std::string(d) + sg::Texto(cSerie, 20) + "2D" + sg::Numero(coo, 6) + sg::Numero(item, 3) +
           sg::Texto(prod, 14) + sg::Numero(qtd, 13) + sg::Numero(unit, 13) + sg::Numero(base, 12) + sg::Texto(tot, 4) +
           sg::Numero(icms, 12) + std::string(16, ' ');
  };
  auto r75 = [&](const char* prod, const char* ncm, const char* desc) {
    return "75" + std::string("20240301") + "20240331" + sg::Texto(prod, 14) + sg::Texto(ncm, 8) + sg::Texto(desc, 53) +
           sg::Texto("UN", 6) + sg::Numero(0, 5) + sg::Numero(0, 4) + sg::Numero(0, 5) + sg::Numero(0, 13);
  };
  std::vector<std::string> wLinhas = {sg::Registro10("11444777000161"),
                                      m60("20240306", 568, 1235, 123000, 1030000),
                                      a60("20240306", "1800", 120000),
                                      a60("20240306", "F", 3000),
                                      i60("20240306", 1235, 1, "P1", 2000, 60000, 120000, "1800", 21600),
                                      i60("20240306", 1235, 2, "P3", 10000, 300, 0, "F", 0),
                                      m60("20240307", 569, 1236, 100000, 1130000),
                                      a60("20240307", "1800", 100000),
                                      i60("20240307", 1236, 1, "P1", 1000, 100000, 100000, "1800", 18000),
                                      r75("P1", "22021000", "AGUA MINERAL 500ML"),
                                      r75("P3", "22029000", "REFRIGERANTE LATA")};
  std::map<std::string, int> wTipos;
  for (const auto& l : wLinhas)
    if (l.substr(0, 2) >= "50") ++wTipos[l.substr(0, 2)];
  std::string w90 = "90" + std::string("11444777000161") + sg::Texto("ISENTO", 14);
  for (const auto& [t, q] : wTipos) w90 += t + sg::Numero(q, 8);
  wLinhas.push_back(sg::Texto(w90 + "99" + sg::Numero(static_cast<long long>(wLinhas.size()) + 1, 8), 125) + "1");
  std::string wSintegra;
  for (const auto& l : wLinhas) wSintegra += l + "\r\n";
  std::ofstream(FPasta / "sintegra.txt", std::ios::binary) << wSintegra;
  ASSERT_EQ(Escrita("importar sintegra --empresa 2 --inicio 2024-03-01 --fim 2024-03-31 --natureza-60 5102 "
                    "--natureza-st-60 5405 --valor-bruto-60i " +
                        teste::EmAspasShell((FPasta / "sintegra.txt").string()),
                    s),
            0)
      << s;

  std::map<int, std::vector<std::string>> w4310;
  for (int e : {1, 2}) {
    const fs::path wSaida = NovaPasta("leituras" + std::to_string(e));
    for (int vez = 0; vez < 2; ++vez) {
      ASSERT_EQ(Escrita("exportar sva --empresa " + std::to_string(e) +
                            " --inicio 2024-03-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                            teste::EmAspasShell(wSaida.string()),
                        s),
                0)
          << s;
      const fs::path f = wSaida / ("SVA_00000" + std::to_string(e) + "_202403_4_3_10.TXT");
      EXPECT_EQ(teste::ProblemasEstruturaSva(f, true), std::vector<std::string>{});
      const auto l = teste::LinhasSva(f);
      if (vez == 1) EXPECT_EQ(l, w4310[e]) << "segunda exportação da empresa " << e;
      w4310[e] = l;
    }
  }
  ASSERT_EQ(w4310[1].size(), 3u);
  EXPECT_EQ(teste::CampoSva(w4310[1][0], 1, 8), "06032024");
  EXPECT_EQ(Trim(teste::CampoSva(w4310[1][0], 11, 30)), "P1");
  EXPECT_EQ(teste::CampoSva(w4310[1][0], 56, 72), Centavos(120000, 17));
  EXPECT_EQ(w4310[2], w4310[1]);
  ConfereLivros("após as leituras dos dois caminhos");
}

// An export sale of three items (three CFOP) with its declaration typed on each item, and the import
// declaration of a purchase, both saved through the entries' managers as their detail screens save
// them: 4.4.1 one line per item with one number, 4.4.2 the DI zero-filled, the other month's
// export data absent.
TEST_F(ExportarSvaComando, ExportAndImportDeclarationsOfTheMonthsEntries) {
  Prepara();
  TNota v = Venda();
  v.Numero = 888;
  v.Linhas.push_back(v.Linhas[0]);
  v.Linhas[0].CFOP = "7101";
  v.Linhas[1].CFOP = "7102";
  v.Linhas[2].CFOP = "7949";
  v.Linhas[2].NCM = "84713012";
  Importa(12, {v}, "exportacao");
  auto& c = FBanco.Conexao();
  const int wSaida = static_cast<int>(Valor("select BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 12 and BDNUMDOCINI = '888'"));
  const int wFev = static_cast<int>(Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 12 and BDNUMDOCINI = '3990'"));
  const int wCompra = static_cast<int>(Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 12 and BDNUMDOCINI = '4101'"));
  ASSERT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = 12 and BDCHAVE = " + std::to_string(wSaida)), 3);
  {
    TComponent wDono(nullptr);
    auto* wLanc = TLancamentoSaidaMGR::CreateMgr(&wDono, true);
    wLanc->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = 12 and BDCHAVE = " + std::to_string(wSaida));
    auto* wExp = TOKA_EMP_TMOVSAIEXPMGR::CreateMgr(wLanc, true, true);
    wLanc->AddAggregateDAO(wExp);
    wExp->CommandText("select * from OKA_EMP_TMOVSAIEXP where 1 = 0");
    for (int i = 0; i < 3; ++i) {
      wExp->Append();
      wExp->SetCODEMP(12);
      wExp->SetCHAVE(wSaida);
      wExp->SetNUMDECLARACAO("2400000123");
      wExp->SetNUMREGISTRO("240000045601");
      wExp->Post();
    }
    wExp->CommitRetanning();
  }
  for (int k : {wCompra, wFev}) {
    TComponent wDono(nullptr);
    auto* wSva = TOKA_EMP_TMOVENTSVAMGR::CreateMGR(&wDono, true);
    wSva->CommandText("select * from OKA_EMP_TMOVENTSVA where 1 = 0");
    wSva->Append();
    wSva->FieldByName("BDCODEMP").SetAsInteger(12);
    wSva->FieldByName("BDCHAVE").SetAsInteger(k);
    wSva->FieldByName("BDNUMDI").SetAsString(k == wCompra ? "2412345" : "2499999");
    wSva->Post();
    wSva->CommitRetanning();
  }
  (void)c;
  std::string s;
  const fs::path wPasta = NovaPasta("declaracoes");
  ASSERT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-01 --fim 2024-03-31 --layout perdcomp --pasta " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            0)
      << s;
  const auto l441 = teste::LinhasSva(wPasta / "SVA_000012_202403_4_4_1.TXT");
  ASSERT_EQ(l441.size(), 3u) << s;
  for (const auto& l : l441) {
    EXPECT_EQ(teste::CampoSva(l, 8, 16), "000000888");
    EXPECT_EQ(teste::CampoSva(l, 25, 36), "240000045601");
    EXPECT_EQ(teste::CampoSva(l, 37, 48), "002400000123");
  }
  const auto l442 = teste::LinhasSva(wPasta / "SVA_000012_202403_4_4_2.TXT");
  ASSERT_EQ(l442.size(), 1u) << s;
  EXPECT_EQ(teste::CampoSva(l442[0], 8, 16), "000004101");
  EXPECT_EQ(teste::CampoSva(l442[0], 25, 34), "0002412345");
  for (const char* a : {"SVA_000012_202403_4_4_1.TXT", "SVA_000012_202403_4_4_2.TXT"})
    EXPECT_EQ(teste::ProblemasEstruturaSva(wPasta / a, true), std::vector<std::string>{});
  ConfereLivros("após as declarações");
}

TEST_F(ExportarSvaComando, BadCommandLinesAndAnUnknownCompanyAreRefused) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 12 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308", s), 0)
      << s;
  EXPECT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-01 --fim 2024-03-31 --layout outro", s), 2) << s;
  EXPECT_NE(s.find("--layout"), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-31 --fim 2024-03-01 --layout sinco", s), 2) << s;
  EXPECT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-01 --fim 2024-03-31", s), 2) << s;
  std::ofstream(FPasta / "produtos.json") << "{\"gasolina\": \"1\"}";
  EXPECT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-01 --fim 2024-03-31 --layout sinco --produtos " +
                        teste::EmAspasShell((FPasta / "produtos.json").string()),
                    s),
            2)
      << s;
  EXPECT_EQ(Escrita("exportar sva --empresa 99 --inicio 2024-03-01 --fim 2024-03-31 --layout sinco", s), 1) << s;
  EXPECT_NE(s.find("escrita empresa criar"), std::string::npos) << s;
  // A month without documents: no file, told, exit 0.
  const fs::path wSaida = FPasta / "vazia";
  fs::create_directories(wSaida);
  EXPECT_EQ(Escrita("exportar sva --empresa 12 --inicio 2024-03-01 --fim 2024-03-31 --layout sinco --pasta " +
                        teste::EmAspasShell(wSaida.string()),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("Nenhum arquivo exportado!"), std::string::npos) << s;
  EXPECT_TRUE(fs::is_empty(wSaida));
}

// ---- the run as the screen drives it ---------------------------------------------------------

// Raises Ctrl-C when a secondary label shows prRotulo for the prVez-th time.
class TSaidaCancelaSva : public TSaidaStatus {
public:
  TSaidaCancelaSva(std::string prRotulo, int prVez) : FRotulo(std::move(prRotulo)), FVez(prVez) {}
  void Atualiza(const TEstadoStatus& prEstado) override {
    FPrimarias.push_back(prEstado.FPosicoes[0]);
    if (prEstado.FRotulos[1] == FRotulo && FUltimo != FRotulo && ++FVistas == FVez) std::raise(SIGINT);
    FUltimo = prEstado.FRotulos[1];
  }
  void Encerra(const TEstadoStatus&) override {}
  std::vector<int> FPrimarias;

private:
  std::string FRotulo;
  std::string FUltimo;
  int FVez = 0;
  int FVistas = 0;
};

struct TTelaSva {
  TComponent Dono{nullptr};
  TGeradorExportacao_KVT Gerador;
  TExportacaoSVADBMGR* Exp = nullptr;
  TEdit_Date_Padrao_KVT* Ini = nullptr;
  TEdit_Date_Padrao_KVT* Fim = nullptr;
  TTelaSva(const std::string& prPasta, const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim) {
    auto* e = new TEdit_Codigo_Search_KVT(&Dono);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    Ini = new TEdit_Date_Padrao_KVT(&Dono);
    Fim = new TEdit_Date_Padrao_KVT(&Dono);
    if (!prIni.IsEmpty()) Ini->SetData(prIni);
    Fim->SetData(prFim);
    auto* p = new TEdit(&Dono);
    p->SetText(prPasta);
    Exp = TExportacaoSVADBMGR::CreateMgr(&Dono);
    Exp->SetCodEmp(e);
    Exp->SetDataIni(Ini);
    Exp->SetDataFim(Fim);
    Exp->SetArquivo(p);
    Exp->SetGeradorExportacao(&Gerador);
    Exp->SetTipoExp(tEPerDcomp);
  }
};

std::vector<std::string> Mensagens(const TRespondedorRoteiro& prResp) {
  std::vector<std::string> w;
  for (const TDialogo& d : prResp.Dialogos()) w.push_back(d.FMensagem);
  return w;
}

TEST_F(ExportarSvaComando, MonthsRunInOrderAndACancelStopsAfterItsRegister) {
  Prepara();
  {
    // November 2023 to February 2024: four passes, the primary bar at 25, 50, 75 and 100.
    const fs::path wPasta = NovaPasta("t1");
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TSaidaCancelaSva wSaida("nunca", 1);
    TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
    TTelaSva t(wPasta.string(), {12}, EncodeDate(2023, 11, 1), EncodeDate(2024, 2, 29));
    t.Exp->Execute();
    TfrStatusProcesso::SetSaidaPadrao(wAnterior);
    std::vector<int> wPassos;
    for (int p : wSaida.FPrimarias)
      if (p > 0 && (wPassos.empty() || wPassos.back() != p)) wPassos.push_back(p);
    EXPECT_EQ(wPassos, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(Mensagens(wResp), std::vector<std::string>{"Exportação realizada com sucesso!"});
  }
  {
    // A cancel after the registers that run as one: the message names both.
    for (const auto& c : {std::pair<std::string, std::string>{"Exportando registros 4.3.5 e 4.3.8, aguarde...",
                                                              "Processo cancelado pelo usuário após exportação dos registros 4.3.5 e 4.3.8!"},
                          std::pair<std::string, std::string>{"Exportando registros 4.3.6 e 4.3.9, aguarde...",
                                                              "Processo cancelado pelo usuário após exportação do registros 4.3.6 e 4.3.9!"}}) {
      const fs::path wPasta = NovaPasta("cancela-" + std::to_string(c.first.size()) + c.first.substr(23, 3));
      TRespondedorRoteiro wResp;
      TInstalaRespondedor wInst(wResp);
      TSaidaStatusTerminal wTerminal;
      TSaidaCancelaSva wSaida(c.first, 1);
      TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
      TTelaSva t(wPasta.string(), {12}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
      t.Exp->Execute();
      TfrStatusProcesso::SetSaidaPadrao(wAnterior);
      EXPECT_TRUE(t.Exp->GetCancelado()) << c.first;
      EXPECT_EQ(Mensagens(wResp).at(0), c.second);
    }
  }
  {
    // A cancel during 4.10.5 of the second of three months: nothing of the third, no 4.9.x.
    const fs::path wPasta = NovaPasta("t2");
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TSaidaStatusTerminal wTerminal;
    TSaidaCancelaSva wSaida("Exportando registro 4.10.5, aguarde...", 2);
    TSaidaStatus* wAnterior = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
    TTelaSva t(wPasta.string(), {12}, EncodeDate(2024, 2, 1), EncodeDate(2024, 4, 30));
    t.Exp->Execute();
    TfrStatusProcesso::SetSaidaPadrao(wAnterior);
    EXPECT_TRUE(t.Exp->GetCancelado());
    const auto m = Mensagens(wResp);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], "Processo cancelado pelo usuário após exportação do registro 4.10.5!");
    EXPECT_EQ(m[1].rfind("Exportação não concluída; arquivo(s) gravado(s): ", 0), 0u) << m[1];
    bool wMarco = false;
    for (const auto& e : fs::directory_iterator(wPasta)) {
      const std::string n = e.path().filename().string();
      EXPECT_EQ(n.find("202404"), std::string::npos) << n;
      EXPECT_EQ(n.find("_4_9_"), std::string::npos) << n;
      // March stops after 4.10.5: its 4.3.1 is there, its 4.10.1 and 4.10.4 too, nothing after.
      wMarco |= n == "SVA_000012_202403_4_10_4.TXT";
      EXPECT_NE(n, "SVA_000012_202403_4_4_1.TXT");
    }
    EXPECT_TRUE(wMarco);
  }
  {
    // An empty start date: the error, then nothing exported; a last month before the first: no
    // pass and no 4.9.x.
    const fs::path wPasta = NovaPasta("t3");
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTelaSva t(wPasta.string(), {12}, TDateTime(), EncodeDate(2024, 3, 31));
    t.Exp->Execute();
    EXPECT_EQ(Mensagens(wResp), (std::vector<std::string>{"Ocorreu um erro ao exportar o arquivo !\rErro: Data inicial inválida.",
                                                         "Nenhum arquivo exportado!"}));
    TRespondedorRoteiro wResp2;
    TInstalaRespondedor wInst2(wResp2);
    TTelaSva t2(wPasta.string(), {12}, EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 29));
    t2.Exp->Execute();
    EXPECT_EQ(Mensagens(wResp2), std::vector<std::string>{"Nenhum arquivo exportado!"});
    EXPECT_TRUE(fs::is_empty(wPasta));
  }
}

TEST_F(ExportarSvaComando, TheQueriesTakeTheirValuesBoundAndTheScreensProductsOnce) {
  Prepara();
  const fs::path wPasta = NovaPasta("t4");
  TTelaSva t(wPasta.string(), {}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  // No company: the procedures receive null, the export and import registers take every company.
  t.Exp->SetRefAtu(202403);
  EXPECT_TRUE(t.Exp->Consulta("4.3.1").Valores.at(0).IsNull());
  EXPECT_EQ(t.Exp->Consulta("4.4.1").SQL.find("sva.bdcodemp in"), std::string::npos);
  // The range form orders 4.3.1 and 4.3.2, not 4.3.3 and 4.3.4.
  t.Exp->SetRefAtu(0);
  const std::string cOrdem = " order by bdcodemp, bdreflan ";
  for (const char* r : {"4.3.1", "4.3.2", "4.10.1", "4.11.3"}) {
    const std::string q = t.Exp->Consulta(r).SQL;
    EXPECT_EQ(q.substr(q.size() - cOrdem.size()), cOrdem) << r;
  }
  for (const char* r : {"4.3.3", "4.3.4"}) EXPECT_EQ(t.Exp->Consulta(r).SQL.find("order by"), std::string::npos) << r;
  // A product code with a quote reaches the procedure as a value, not as SQL text.
  t.Exp->SetProdFrete(Variant(std::string("FR'ETE")));
  const auto c432 = t.Exp->Consulta("4.3.2");
  EXPECT_EQ(c432.Valores.at(5).AsString(), "FR'ETE");
  EXPECT_EQ(c432.SQL.find("FR'ETE"), std::string::npos);

  // No screen product used: 4.9.5 receives the empty text.
  t.Exp->SetRefAtu(202403);
  EXPECT_EQ(t.Exp->Consulta("4.9.5").Valores.at(3).AsString(), "");

  // The generic product of the screen is a product the purchase and the sale use: listed once
  // and passed to 4.9.5, whose file names it once.
  const std::string wCodigo = Linhas("select first 1 coalesce(nullif(trim(V.BDCODSAIDA), ''), V.BDCODPROD) from "
                                     "TCADPRO_VINC V where V.BDCODEMP = 12 and exists (select 1 from OKA_EMP_TMOVPROSAI P "
                                     "where P.BDCODEMP = 12 and cast(P.BDCODPROD as varchar(60)) = V.BDCODPROD)")
                                  .at(0);
  TRespondedorRoteiro wResp;
  TInstalaRespondedor wInst(wResp);
  TTelaSva u(wPasta.string(), {12}, EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 31));
  u.Exp->SetProdFrete(Variant());
  u.Exp->SetProdEnergia(Variant());
  u.Exp->SetProdAgua(Variant());
  u.Exp->SetProdTelecom(Variant());
  u.Exp->SetProdServico(Variant());
  u.Exp->SetProdGenerico(Variant(wCodigo));
  u.Exp->Execute();
  EXPECT_EQ(u.Exp->GetListaProdutos(), std::vector<std::string>{wCodigo});
  int wVezes = 0;
  for (const auto& l : teste::LinhasSva(wPasta / "SVA_000012_202402_202403_4_9_5.TXT"))
    wVezes += Trim(teste::CampoSva(l, 9, 28)) == wCodigo;
  EXPECT_EQ(wVezes, 1);
  ConfereLivros("após a exportação");
}

}  // namespace ExportarSvaComandoTest_
}  // namespace escrita

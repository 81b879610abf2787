// "escrita exportar iss" as a user runs it: a company of a GISS Online city whose services came in by
// "escrita importar nfse" (an Abrasf file), the city's ISS declaration layout set by "escrita empresa
// nfse --leiaute-iss", the file of the month against the layout's structure, the other company's
// month without movement and without file, a second run writing the same bytes, and the refused
// command lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Encoding.h"
#include "support/BancoTeste.h"
#include "support/EstruturaIss.h"

namespace escrita {
namespace ExportarISSComandoTest_ {

namespace fs = std::filesystem;

class ExportarISSComando : public teste::TComandoTeste {
protected:
  static std::string Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(ExportarISSComando, ServicosImportadosDaoOArquivoGissDoMesESegundaExecucaoIgual) {
  const teste::TCasoLeiauteNFSe k{"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0,
                                  {}, "SC"};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --serie A --leiaute 10 "
                    "--desde 202001 --leiaute-iss 1",
                    s),
            0)
      << s;
  const auto a = teste::ArquivosNFSe(k, 3, FPasta / "nfse3");
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a[0]), s), 0) << s;
  const fs::path wPasta = FPasta / "iss";
  fs::create_directories(wPasta);
  const std::string c = "exportar iss --empresa 3,4 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  ASSERT_EQ(Escrita(c, s), 0) << s;
  EXPECT_NE(s.find("ISS: 1 arquivo(s) gravado(s); empresas-mês: 2; recusas: 0."), std::string::npos) << s;
  EXPECT_NE(s.find("Empresa: 4 - Sem movimento para o mês 03 de 2024"), std::string::npos) << s;
  const fs::path f = wPasta / "GISSONLINE_000003_202403.txt";
  std::vector<std::string> p;
  const auto l = teste::LinhasArquivoIss(f.string(), p);
  for (const auto& x : teste::ProblemasEstruturaGiss(l)) p.push_back(x);
  EXPECT_EQ(p, std::vector<std::string>{});
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0].substr(0, 11), "C0000000101");
  EXPECT_EQ(l[0].substr(31, 10), "05/03/2024");
  EXPECT_FALSE(fs::exists(wPasta / "GISSONLINE_000004_202403.txt"));
  const std::string b = Bytes(f);
  ASSERT_EQ(Escrita(c, s), 0) << s;
  EXPECT_EQ(Bytes(f), b);
  ConfereLivros("após exportar iss");
}

TEST_F(ExportarISSComando, LoteDmsTeDasNotasImportadasUmaEmpresaPorVez) {
  const teste::TCasoLeiauteNFSe k{"Abrasf", 10, 4205407, "", {"abrasf/emitida.xml"}, {}, "", "", tnfse_Desconhecido, 0,
                                  {}, "SC"};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --serie A --leiaute 10 "
                    "--desde 202001 --leiaute-iss 60",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(teste::ArquivosNFSe(k, 3, FPasta / "nfse3")[0]), s), 0)
      << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 4 " + teste::EmAspasShell(teste::ArquivosNFSe(k, 4, FPasta / "nfse4")[0]), s), 0)
      << s;
  const fs::path wPasta = FPasta / "iss";
  fs::create_directories(wPasta);
  const std::string c = "exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --lote 7 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  ASSERT_EQ(Escrita(c, s), 0) << s;
  EXPECT_NE(s.find("ISS: 1 arquivo(s) gravado(s); empresas-mês: 1; recusas: 0."), std::string::npos) << s;
  const fs::path f = wPasta / "000003_Servicos3_202403_7.xml";
  ASSERT_TRUE(fs::exists(f)) << s;
  EXPECT_EQ(teste::ProblemasEstruturaXmlIss(f.string()), std::vector<std::string>{});
  const std::string b = Bytes(f);
  EXPECT_NE(b.find("<numero>101</numero>"), std::string::npos) << b;
  // The file's three notes, the two cancelled ones with their date; company 4 imported the same
  // notes, which are not in company 3's lot.
  size_t n = 0;
  for (size_t p = b.find("<servicoTomado>"); p != std::string::npos; p = b.find("<servicoTomado>", p + 1)) ++n;
  EXPECT_EQ(n, 3u) << b;
  EXPECT_NE(b.find("<status>C</status>\n          <dataCancelamento>2024-03-10</dataCancelamento>"), std::string::npos) << b;
  ASSERT_EQ(Escrita(c, s), 0) << s;
  const std::regex wMomento("<dhTrans>[^<]*</dhTrans>");
  EXPECT_EQ(std::regex_replace(Bytes(f), wMomento, ""), std::regex_replace(b, wMomento, ""));
  // Without a lot number, or with two companies of the layout: refused, no file.
  fs::remove(f);
  EXPECT_EQ(Escrita("exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(wPasta.string()), s), 1);
  EXPECT_NE(s.find("Empresa: 3. O leiaute DMST-e grava lotes numerados: informe o número do lote."), std::string::npos) << s;
  EXPECT_EQ(Escrita("exportar iss --empresa 3,4 --inicio 2024-03-01 --fim 2024-03-31 --lote 7 --pasta " +
                        teste::EmAspasShell(wPasta.string()),
                    s),
            1);
  EXPECT_FALSE(fs::exists(f)) << s;
  EXPECT_EQ(Escrita("exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --lote x7", s), 2) << s;
  ConfereLivros("após exportar iss");
}

// The layouts of Natal, Parnamirim, São José dos Campos, São Paulo, Rio de Janeiro, Recife, Thema,
// Montenegro, Bauhaus, Sefinnet (DES) and the DMS of Itajaí, one after another for the company whose services came in by "escrita
// importar nfse": each file against its layout's structure, a second run writing the same records
// (but the moment of writing that Natal's and Parnamirim's headers carry).
TEST_F(ExportarISSComando, CadaLeiauteDosMunicipiosDasNotasImportadas) {
  // The participants' city of the notes is in the registry.
  // Notes issued and a note taken with withholdings, from 10.000,00.
  const teste::TCasoLeiauteNFSe k{"Abrasf", 10, 4205407, "123456", {"abrasf/emitida.xml", "abrasf/tomada-retencoes.xml"},
                                  {}, "", "", tnfse_Desconhecido, 0, {{50308, "Cidade do Tomador", 26}}, "SC", {}, true};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  for (int e : {3, 4})
    for (const std::string& a : teste::ArquivosNFSe(k, e, FPasta / ("nfse" + std::to_string(e))))
      ASSERT_EQ(Escrita("importar nfse --empresa " + std::to_string(e) + " " + teste::EmAspasShell(a), s), 0) << s;
  const std::regex wMomento("(<heGeDt>[0-9]*</heGeDt>\r   <heGeHo>[0-9]*</heGeHo>)|(^A.{14})[0-9]{14}");
  for (const auto& [wCodigo, wArquivo] : std::vector<std::pair<int, std::string>>{
           {50, "Março2024.DS"}, {55, "DMS320243.xml"}, {68, "DSF_000003_032024.txt"}, {56, "NFTS3_202403.txt"},
           {59, "NFTSV-RJ3_202403.txt"}, {57, "DSR-e3_202403.txt"}, {19, "THEMA__000003_202403.xml"},
           {38, "ISSMONTENEGRO_EMITIDO_000003_202403.xml"}, {44, "MeuISS_000003_202403.txt"},
           {2, "DES_FLORIANOPOLIS__000003_202403.txt"}, {13, "DMS_000003_202403.txt"}}) {
    ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --serie A --leiaute 10 "
                      "--desde 202001 --leiaute-iss " + std::to_string(wCodigo),
                      s),
              0)
        << s;
    const fs::path wPasta = FPasta / ("iss" + std::to_string(wCodigo));
    fs::create_directories(wPasta);
    const std::string c = "exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --tipo ambos --excluir-participantes "
                          "recife,sao-paulo --base-legal 1 --pasta " + teste::EmAspasShell(wPasta.string());
    EXPECT_EQ(Escrita(c, s), 0) << wCodigo << "\n" << s;
    std::vector<fs::path> wArquivos;
    for (const auto& e : fs::directory_iterator(wPasta)) wArquivos.push_back(e.path());
    ASSERT_FALSE(wArquivos.empty()) << wCodigo << "\n" << s;
    bool wAchou = false;
    for (const auto& a : wArquivos) {
      const std::string n = a.filename().string();
      wAchou = wAchou || n.size() >= wArquivo.size() && n.substr(n.size() - wArquivo.size()) == wArquivo;
      EXPECT_EQ(teste::ProblemasArquivoIss(a.string()), std::vector<std::string>{}) << n;
    }
    EXPECT_TRUE(wAchou) << wCodigo << ": " << wArquivos[0].filename().string() << "\n" << s;
    // Company 4 took the same note: company 3's file has it once.
    if (wCodigo == 56) {
      std::vector<std::string> p;
      const auto l = teste::LinhasArquivoIss(wArquivos[0].string(), p);
      ASSERT_EQ(l.size(), 3u);
      EXPECT_EQ(l[1].substr(30, 15), "000000001000000");
      EXPECT_EQ(l[1].substr(73, 1), "1");  // ISS withheld
    }
    std::vector<std::string> wAntes;
    for (const auto& a : wArquivos) wAntes.push_back(std::regex_replace(Bytes(a), wMomento, "$2"));
    ASSERT_EQ(Escrita(c, s), 0) << s;
    for (size_t i = 0; i < wArquivos.size(); ++i)
      EXPECT_EQ(std::regex_replace(Bytes(wArquivos[i]), wMomento, "$2"), wAntes[i]) << wArquivos[i];
  }
  ConfereLivros("após exportar iss");
}

// The Thema notes imported by "escrita importar nfse" (issued and taken, with their withholdings and
// Thema document types) in the Thema declaration of the month: one withholding note per item of
// each note, the values as the notes state them.
TEST_F(ExportarISSComando, NotasThemaImportadasNaDeclaracaoThema) {
  const teste::TCasoLeiauteNFSe k{"Thema", 19, 4318705, "", {"thema/emitida.xml", "thema/tomada.xml", "thema/abrasf.xml"},
                                  {}, "", "", tnfse_Thema, 0, {{4314902, "Porto Alegre", 23}}, "RS"};
  teste::PreparaEmpresasNFSe(FBanco, k);
  std::string s;
  for (const std::string& a : teste::ArquivosNFSe(k, 3, FPasta / "nfse3"))
    ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a), s), 0) << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 111.444.777-35 --especie NFSE --serie A --leiaute 19 "
                    "--desde 202001 --leiaute-iss 19",
                    s),
            0)
      << s;
  const fs::path wPasta = FPasta / "iss";
  fs::create_directories(wPasta);
  ASSERT_EQ(Escrita("exportar iss --empresa 3 --inicio 2024-01-01 --fim 2024-12-31 --pasta " + teste::EmAspasShell(wPasta.string()), s),
            0)
      << s;
  std::vector<fs::path> wArquivos;
  for (const auto& e : fs::directory_iterator(wPasta)) wArquivos.push_back(e.path());
  ASSERT_FALSE(wArquivos.empty()) << s;
  std::vector<std::string> wNumeros;
  std::string wTudo;
  for (const auto& a : wArquivos) {
    EXPECT_EQ(teste::ProblemasArquivoIss(a.string()), std::vector<std::string>{}) << a;
    EXPECT_EQ(a.filename().string().rfind("THEMA__000003_", 0), 0u) << a;
    TXMLX_Doc x;
    x.LoadFromFile(Win1252ToUtf8(Bytes(a)), true);
    for (const TXMLX_Node* n : x.FNode->GetListNodes("nota_retencao")) {
      wNumeros.push_back(n->AttributeByName("numero")->FValue);
      wTudo += n->AttributeByName("numero")->FValue + ":" + n->AttributeByName("valor_bruto")->FValue + ":" +
               n->AttributeByName("valor_retido")->FValue + " ";
    }
  }
  std::sort(wNumeros.begin(), wNumeros.end());
  // The taken note 10 of two providers; 202400077 cut to its first 10 characters stays whole.
  EXPECT_EQ(wNumeros, (std::vector<std::string>{"10", "10", "1501", "1502", "1503", "1504", "202400077", "88"})) << wTudo;
  EXPECT_NE(wTudo.find("1502:50000:2500 "), std::string::npos) << wTudo;
  EXPECT_NE(wTudo.find("1501:100000:000 "), std::string::npos) << wTudo;  // the digits of "0.00"
  ConfereLivros("após exportar iss");
}

// The IPM text notes imported by "escrita importar nfse" (one provided, one taken, of the IPM
// document type and tax situation of the office's registry) in the IPM declaration of the month: the
// E file with the note provided, the T file with the note taken, each record against the layout, a
// second run writing the same bytes.
TEST_F(ExportarISSComando, NotasIpmImportadasNaDeclaracaoIpm) {
  std::string s;
  ASSERT_EQ(Escrita("empresa criar --codigo 3 --nome Servicos3 --cnpj 11444777000161 --uf SC --municipio 4203907", s), 0) << s;
  ASSERT_EQ(Escrita("empresa criar --codigo 4 --nome Servicos4 --cnpj 12345678000195 --uf SC --municipio 4203907", s), 0) << s;
  ASSERT_EQ(Escrita("empresa nfse --codigo 3 --participante 529.982.247-25 --nome-participante Tomador --especie NFSE "
                    "--serie A --leiaute 6 --desde 202001 --leiaute-iss 6",
                    s),
            0)
      << s;
  TConexaoBanco& c = FBanco.Conexao();
  c.ExecSQL("INSERT INTO OKA_BASE_TTABTIPODOCIPM (BDTIPODOC, BDCODCID, BDREFERENCIA, BDCODTIPODOCEXP, BDDESCRICAO) "
            "SELECT 31, BDCODCID, 202001, '1', 'Nota fiscal de serviço eletrônica' FROM TEMPRESAS WHERE BDCODEMP = 3");
  c.ExecSQL("INSERT INTO OKA_BASE_TTABSITTRIBIPM VALUES (1, '0', 'TI', 'Tributada integralmente')");
  c.ExecSQL("INSERT INTO TATVMUNICIPAL (BDCODATVM, BDCODMUNATVM, BDCODCID, BDREFATVM) SELECT 501, '14.01', BDCODCID, "
            "202001 FROM TEMPRESAS WHERE BDCODEMP = 3");
  auto Nota = [](const std::string& n, const std::string& p, const std::string& t, const std::string& v) {
    return "10;1;00000;" + std::string(10 - n.size(), '0') + n + ";202403001;J;" + p + ";J;" + t + ";12/03/2024;" + v +
           ";E\r\n20;;1;;032024;;;;;0001401;2.00;" + v + ";0;0;4203907;0;S\r\n30;J;12345678000195;Parte IPM " + n +
           ";Rua das Flores;10;;Centro;Capinzal;SC;89665000\r\n";
  };
  const fs::path a = FPasta / "ipm.txt";
  std::ofstream(a, std::ios::binary) << Nota("501", "12345678000195", "11444777000161", "3000.00") +
                                            Nota("502", "11444777000161", "12345678000195", "1200.00");
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(a.string()), s), 0) << s;
  const fs::path wPasta = FPasta / "iss";
  fs::create_directories(wPasta);
  const std::string k = "exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(wPasta.string());
  ASSERT_EQ(Escrita(k, s), 0) << s;
  EXPECT_NE(s.find("ISS: 2 arquivo(s) gravado(s); empresas-mês: 1; recusas: 0."), std::string::npos) << s;
  const fs::path e = wPasta / "IPM_E_000003_202403.txt", t = wPasta / "IPM_T_000003_202403.txt";
  for (const fs::path& f : {e, t}) EXPECT_EQ(teste::ProblemasArquivoIss(f.string()), std::vector<std::string>{}) << f;
  std::vector<std::string> p;
  const auto le = teste::LinhasArquivoIss(e.string(), p), lt = teste::LinhasArquivoIss(t.string(), p);
  ASSERT_EQ(le.size(), 3u) << Bytes(e);
  ASSERT_EQ(lt.size(), 3u) << Bytes(t);
  EXPECT_EQ(le[0].substr(0, 68), "10;1;  ;000000000000502;03/2024;J;11444777000161;J;12345678000195;12");
  EXPECT_NE(le[0].find(";000000000001200.00;"), std::string::npos) << le[0];
  EXPECT_NE(le[1].find(";0001401;002.00;000000000001200.00;"), std::string::npos) << le[1];
  EXPECT_EQ(lt[0].substr(0, 68), "10;2;  ;000000000000501;03/2024;J;12345678000195;J;11444777000161;12");
  const std::string be = Bytes(e), bt = Bytes(t);
  ASSERT_EQ(Escrita(k, s), 0) << s;
  EXPECT_EQ(Bytes(e), be);
  EXPECT_EQ(Bytes(t), bt);
  // Company 4 has no IPM notes: its month without movement, no file of its own.
  ASSERT_EQ(Escrita("empresa nfse --codigo 4 --participante 529.982.247-25 --nome-participante Tomador --especie NFSE "
                    "--serie A --leiaute 6 --desde 202001 --leiaute-iss 6",
                    s),
            0)
      << s;
  ASSERT_EQ(Escrita("exportar iss --empresa 4 --inicio 2024-03-01 --fim 2024-03-31 --pasta " + teste::EmAspasShell(wPasta.string()), s), 0) << s;
  EXPECT_FALSE(fs::exists(wPasta / "IPM_E_000004_202403.txt")) << s;
  EXPECT_EQ(Escrita("exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --reducao-z sim", s), 2) << s;
  EXPECT_EQ(Escrita("exportar iss --empresa 3 --inicio 2024-03-01 --fim 2024-03-31 --sefinnet gif", s), 2) << s;
  ConfereLivros("após exportar iss");
}

TEST_F(ExportarISSComando, LinhasDeComandoRecusadas) {
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  std::string s;
  for (const char* a : {"exportar iss --empresa 1 --inicio 2024-03-31 --fim 2024-03-01",
                        "exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --tipo todos",
                        "exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --retificadora talvez",
                        "exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --excluir-participantes outra",
                        "exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --excluir-participantes recife,x",
                        "exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --base-legal 2",
                        "exportar iss --empresa x --inicio 2024-03-01 --fim 2024-03-31"})
    EXPECT_EQ(Escrita(a, s), 2) << a << "\n" << s;
  // A company whose city has no ISS declaration layout: refused, exit 1.
  EXPECT_EQ(Escrita("exportar iss --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --pasta " +
                        teste::EmAspasShell(FPasta.string()),
                    s),
            1)
      << s;
  EXPECT_NE(s.find("Empresa: 1. Cidade não possui tipo exportação de ISS vinculado."), std::string::npos) << s;
}

}  // namespace ExportarISSComandoTest_
}  // namespace escrita

// "escrita importar nfse" over GISS Online (";" export of services taken) and TIPLAN (fixed-position
// text of notes provided) files, each for a company whose city is linked to that layout: the
// layout's manager reads the file with its reader and the run is confirmed; one stored service
// entry per note; a second run adds nothing; another company of the same city gets its own entries
// from its own files and leaves the first company's alone; the ledger and orphan checks after each
// run. The same files through the layout's own manager, as its screen runs it and confirms the
// review, store the same entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ImportarNFSeGissTiplanComandoTest_ {

namespace fs = std::filesystem;

constexpr const char* cCNPJ = "11222333000181";
constexpr const char* cCNPJOutra = "11444777000161";

struct TCasoLeiaute {
  const char* Nome;
  int Leiaute;    // the ISS code the company's city is linked to
  int Municipio;  // the IBGE code of the company's city
  const char* UF;
  const char* Arquivo;  // under the fixtures' nfse folder
  const char* Gerente;  // the layout's manager class
  // Per stored entry, by number: number|kind (0 provided, 1 taken)|participant|note value|situation|
  // ISS of the items|ISS withheld|IR withheld|items.
  std::vector<std::string> Entradas;
  const char* Resumo;
};

std::string Fixture(const std::string& prNome) { return std::string(ESCRITA_FIXTURES_DIR) + "/nfse/" + prNome; }

std::string Le(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Coluna(const Variant& v) { return v.IsNull() ? std::string("-") : v.AsCurrency().ToFixed(2, '.'); }

std::vector<std::string> Entradas(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  const std::string e = std::to_string(prEmp);
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, s.BDTIPLAN, t.BDCGCTER, s.BDVALORNOTA, s.BDCODSITNF, (select sum(i.BDVLRISSSER) from "
           "OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE), r.BDISSRET, r.BDVLRIR, "
           "(select count(*) from OKA_EMP_TMOVSERITENS i where i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE) from "
           "OKA_EMP_TMOVSER s left join TTERCEIRO t on t.BDCODTER = s.BDCODTER left join OKA_EMP_TMOVSERRET r on "
           "r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           e + " order by s.BDNUMDOCINI"))
    w.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + (l[2].IsNull() ? std::string("-") : l[2].AsString()) +
                "|" + Coluna(l[3]) + "|" + l[4].AsString() + "|" + Coluna(l[5]) + "|" + Coluna(l[6]) + "|" + Coluna(l[7]) +
                "|" + l[8].AsString());
  return w;
}

void ConfereLivros(TConexaoBanco& c) {
  EXPECT_TRUE(teste::LivrosConferem(c));
  EXPECT_TRUE(teste::VinculosTemDono(c));
  const auto o = teste::OrfaosDocumentos(c);
  EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
}


const std::vector<TCasoLeiaute>& Casos() {
  static const std::vector<TCasoLeiaute> w = {
      // Services taken: 11 cancelled (situation 3); 12 from a provider abroad whose identification
      // is no document, under the import's participant; 13 has no modality (number and series only).
      {"GISS Online",
       1,
       3548500,
       "SP",
       "gissonline/tomadas.csv",
       "TImportacaoNFSeGISSONLINEDBMgr",
       {"10|1|12.345.678/0001-95|1234.56|0|24.69|-|-|1", "11|1|12.345.678/0001-95|0.00|2|0.00|-|-|1",
        "12|1|111.444.777-35|1234.00|0|0.00|-|-|1", "13|1|12.345.678/0001-95|0.00|0|0.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 4; já gravadas: 0; inconsistentes: 2; recusadas: 0"},
      // Services provided, the numbers as the file writes them: 101 with its ISS withheld, 102 to a
      // person, 103 cancelled (its values kept) to a taker abroad, under the import's participant.
      {"TIPLAN",
       47,
       3302007,
       "RJ",
       "tiplan/emitida.txt",
       "TImportacaoNFSe_ISS_TIPLANDBMgr",
       {"000000000000101|0|12.345.678/0001-95|1000.00|0|50.00|50.00|15.00|1",
        "000000000000102|0|529.982.247-25|300.00|0|0.00|-|-|1", "000000000000103|0|111.444.777-35|800.00|2|40.00|-|-|1"},
       "Arquivos lidos: 1; notas importadas: 3; já gravadas: 0; inconsistentes: 0; recusadas: 0"},
  };
  return w;
}

class ImportarNFSeGissTiplanComando : public teste::TPastaTeste {
protected:
  // Companies 3 and 4 of one city, linked to the case's layout, with the service defaults.
  static void PreparaEmpresas(teste::TBancoTeste& prBanco, const TCasoLeiaute& k) {
    std::string s;
    const std::string wMunicipio = std::to_string(k.Municipio);
    for (auto [wCodigo, wCNPJ] : {std::pair{3, cCNPJ}, std::pair{4, cCNPJOutra}}) {
      const std::string c = std::to_string(wCodigo);
      ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                      "empresa criar --codigo " + c + " --nome Servicos" + c + " --cnpj " + wCNPJ +
                                          " --uf " + k.UF + " --municipio " + wMunicipio,
                                      s),
                0)
          << s;
      ASSERT_EQ(teste::ExecutaEscrita(prBanco,
                                      "empresa nfse --codigo " + c +
                                          " --participante 111.444.777-35 --nome-participante Padrao --especie NFSE "
                                          "--serie A --leiaute 10 --desde 202001",
                                      s),
                0)
          << s;
    }
    prBanco.Conexao().ExecSQL("update OKA_BASE_TVINCULOISS set BDCODTIPOISS = " + std::to_string(k.Leiaute) +
                              " where BDCODCID = " + wMunicipio);
  }
  // Company 4's file: the same notes naming its own CNPJ.
  std::string ArquivoOutra(const TCasoLeiaute& k) {
    const fs::path p4 = FPasta / fs::path(k.Arquivo).filename();
    std::ofstream(p4, std::ios::binary) << StringReplace(Le(Fixture(k.Arquivo)), cCNPJ, cCNPJOutra, {rfReplaceAll});
    return p4.string();
  }
};

TEST_F(ImportarNFSeGissTiplanComando, EachLayoutsFileGivesOneEntryPerNoteOnceForEachCompany) {
  for (const TCasoLeiaute& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    std::string s;
    PreparaEmpresas(wBanco, k);
    TConexaoBanco& C = wBanco.Conexao();
    const std::string wArquivo3 = teste::EmAspasShell(Fixture(k.Arquivo));
    const std::string wArquivo4 = teste::EmAspasShell(ArquivoOutra(k));

    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3 " + wArquivo3, s), 0) << s;
    EXPECT_EQ(s.substr(0, s.find('\n')), k.Resumo) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Again: nothing stored twice, the notes under the import's participant included.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3 " + wArquivo3, s), 0) << s;
    EXPECT_NE(s.find("notas importadas: 0;"), std::string::npos) << s;
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    // Another company: its own file gives it the same entries; company 3's stay as they were.
    ASSERT_EQ(teste::ExecutaEscrita(wBanco, "importar nfse --empresa 4 " + wArquivo4, s), 0) << s;
    EXPECT_EQ(Entradas(C, 4), k.Entradas);
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
  }
}

// The layout's manager created by its class, as a host creates it for that layout, with the
// screen's edits, over the same files: its review confirmed without a screen; the same entries as
// the command's, once, per company.
TEST_F(ImportarNFSeGissTiplanComando, TheLayoutsOwnManagerStoresWhatTheCommandStores) {
  RegistraGerentesLeiauteNFSe();
  constexpr const char* cTela = "TfrImportacaoNFSeTreeView";
  for (const TCasoLeiaute& k : Casos()) {
    SCOPED_TRACE(k.Nome);
    teste::TBancoTeste wBanco;
    PreparaEmpresas(wBanco, k);
    TConexaoBanco& C = wBanco.Conexao();
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    std::vector<std::string> wRetidas;
    TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &wRetidas));
    const std::string wArquivo4 = ArquivoOutra(k);
    auto Importa = [&](int prEmp, const std::string& prArquivo) {
      TComponent wDono(nullptr);
      std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(k.Gerente, &wDono));
      auto* m = dynamic_cast<TImportacaoNFSeMGR*>(w.get());
      ASSERT_NE(m, nullptr) << k.Gerente;
      w.release();
      TListaArquivosNFSe wLista{{prArquivo, 0}};
      // The screen's edits: the participant of unidentified parties, species and series.
      auto* wSerie = new TEdit(&wDono);
      wSerie->SetText("A");
      auto* wEspecie = new TEdit(&wDono);
      wEspecie->SetText("NFSE");
      auto* wTerceiro = new TEdit_Codigo_Search_KVT(&wDono);
      wTerceiro->SetTipoCodigo(42);
      wTerceiro->SetValor(static_cast<int>(
          C.ValorSQL("select BDCODTER from TTERCEIRO where BDCGCTER = '111.444.777-35'").AsInt64Def()));
      wTerceiro->Search();
      m->SetSerieTela(wSerie);
      m->SetEspecie(wEspecie);
      m->SetTerceiroTela(wTerceiro);
      m->SetCodEmp(prEmp);
      m->SetTipoISS(k.Leiaute);
      m->SetArquivos({prArquivo});
      m->SetListaArquivos(&wLista);
      m->SetCriaNodos(true);
      // Unattended, as the scheduler runs the layout: the participant of the screen stands for the
      // parties without a document of their own.
      m->setTipoImportacaoAutomatica(tiaTrovo);
      m->Execute();
      // The scheduler opens the review of what the run staged.
      if (m->ExisteRegistroParaImportar()) m->ChamaProcessoTreeView();
      for (const std::string& r : wRetidas) ADD_FAILURE() << r;
      wRetidas.clear();
    };
    Importa(3, Fixture(k.Arquivo));
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    Importa(3, Fixture(k.Arquivo));
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    Importa(4, wArquivo4);
    EXPECT_EQ(Entradas(C, 4), k.Entradas);
    EXPECT_EQ(Entradas(C, 3), k.Entradas);
    ConfereLivros(C);
    TPackagesUtil::RemoveTela(cTela);
  }
}

}  // namespace ImportarNFSeGissTiplanComandoTest_
}  // namespace escrita

// The freight-bill (CTR) file against exits stored through the entry screens: the period between
// calendar dates, the participants by formatted or plain CNPJ/CPF or by nickname, the plate
// hyphenated, the line sequence of accepted lines, one inconsistency per line that cannot be read
// whole or matches no exit (nothing staged for it), the review confirmed without a screen in one
// transaction, a second run refused whole, another company, and nothing accepted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "import/cte/uImportacaoCTRDBMgr.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;
namespace fs = std::filesystem;

namespace ImportacaoCTRTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;

class ImportacaoCTR : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<teste::TCenarioLivros> FCenario;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::vector<std::string> FLinhasRevisao;
  int FRevisoes = 0;
  fs::path FArquivo;
  std::string FSerie, FEspecie;
  int FCidade = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  std::string Texto(const std::string& s) { return Con().ValorSQL(s).AsString(); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FCenario = std::make_unique<teste::TCenarioLivros>(Con());
    // Three CT-e exits typed on the screen: 100 of 15 January, 101 and 102 of 15 February.
    for (const auto& [wNum, wMes] : {std::pair<int, int>{100, 1}, {101, 2}, {102, 2}}) {
      teste::TDocumentoCenario d = teste::TCenarioLivros::SaidaPadrao();
      d.Chave = wNum;
      d.Numero = std::to_string(wNum);
      d.Data = EncodeDate(2024, wMes, 15);
      d.Modelo = 57;
      FCenario->Grava(d);
    }
    FSerie = Texto("select first 1 coalesce(BDSERIE, '') from OKA_EMP_TMOVSAI where BDNUMDOCINI = 101");
    FEspecie = Texto("select first 1 coalesce(BDESPECIE, '') from OKA_EMP_TMOVSAI where BDNUMDOCINI = 101");
    FCidade = static_cast<int>(Valor("select first 1 BDCODCID from TCIDADE order by BDCODCID"));
    // Participants of the registry: a company, a person, a carrier known by its nickname.
    Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (61, 'Consignatário', '98.765.432/0001-98')");
    Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (62, 'Redespachante', '123.456.789-09')");
    Con().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCODCID) values (63, 'Remetente', "
                  "'TRANSREM', " + std::to_string(FCidade) + ")");
    TPackagesUtil::RegistraTela("TfrImportacaoCTRTreeView", [this](const TPedidoTela& p) {
      ++FRevisoes;
      ManipuladorRevisaoCTRSemTela(&FLinhasRevisao)(p);
    });
    FArquivo = fs::temp_directory_path() / ("ctr_" + std::to_string(::getpid()) + ".txt");
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela("TfrImportacaoCTRTreeView");
    fs::remove(FArquivo);
  }

  // A line of 37 fields: date, number, plate, consignee, redispatcher, sender, document date.
  std::string Linha(const std::string& prData, int prNumero, const std::string& prPlaca, const std::string& prConsig,
                    const std::string& prRedesp, const std::string& prRemet, const std::string& prDataDoc = "20240210") {
    std::vector<std::string> f(37, "");
    f[0] = prData;
    f[1] = f[2] = std::to_string(prNumero);
    f[3] = FSerie;
    f[4] = FEspecie;
    f[5] = "1";
    f[6] = "5501";
    f[7] = "1";
    f[8] = "1";
    f[9] = prDataDoc;
    f[10] = "1500.50";
    f[11] = prRemet;
    f[22] = prConsig;
    f[23] = prRedesp;
    f[24] = "1";
    f[25] = prPlaca;
    f[26] = "100.25";
    f[27] = "3.10";
    f[31] = "103.35";
    f[32] = "sp";
    f[33] = "1400";
    f[34] = "2";
    f[35] = "10.5";
    f[36] = "9.75";
    std::string w;
    for (size_t i = 0; i < f.size(); ++i) w += (i ? "," : "") + f[i];
    return w;
  }
  TImportacaoCTRMGR* Roda(const std::vector<std::string>& prLinhas, int prEmpresa = cEmp,
                          TDateTime prIni = EncodeDate(2024, 2, 1), TDateTime prFim = EncodeDate(2024, 2, 29)) {
    {
      std::ofstream o(FArquivo);
      for (const auto& l : prLinhas) o << l << "\n";
    }
    auto* m = TImportacaoCTRMGR::CreateMgr(FDono.get());
    m->SetCodEmp(prEmpresa);
    m->SetDataIni(prIni);
    m->SetDataFim(prFim);
    m->SetArquivo(FArquivo.string());
    m->Execute();
    return m;
  }
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
  }
};

TEST_F(ImportacaoCTR, LinesOfThePeriodCompleteTheirExitsThroughTheReview) {
  const std::vector<std::string> wArquivo = {
      Linha("20240115", 100, "ABC1234", "98.765.432/0001-98", "12345678909", "TRANSREM"),  // January: skipped
      Linha("20240215", 101, "ABC1234", "98.765.432/0001-98", "12345678909", "TRANSREM"),
      "20240215,101,101",                                                                  // short
      Linha("20240215", 101, "XYZ-9876", "", "", "", "20241399"),                          // bad date
      Linha("20240216", 101, "XYZ-9876", "", "", ""),                                      // no exit
      Linha("20240215", 102, "XYZ-9876", "98765432000198", "", "Sem Apelido"),
  };
  std::vector<std::string> wSeq;
  TPackagesUtil::RegistraTela("TfrImportacaoCTRTreeView", [&](const TPedidoTela& p) {
    ++FRevisoes;
    auto* d = dynamic_cast<TDAOFactory*>(p.FListaDAO.at(0));
    for (d->First(); !d->Eof(); d->Next())
      wSeq.push_back(d->FN("bdSEQ").AsString() + ":" + d->FN("bdNUMDOCINI").AsString());
    ManipuladorRevisaoCTRSemTela(&FLinhasRevisao)(p);
  });
  auto* m = Roda(wArquivo);
  ASSERT_EQ(FRevisoes, 1);
  EXPECT_EQ(wSeq, (std::vector<std::string>{"1:101", "2:102"})) << "accepted lines only are numbered";
  const auto& wIncons = m->GetInconsistencias()->Itens();
  ASSERT_EQ(wIncons.size(), 3u);
  EXPECT_EQ(wIncons[0].FMensagem, "Linha incompleta: 3 campos, são esperados 37 (linha 3 do arquivo CTR).");
  EXPECT_EQ(wIncons[1].FMensagem.rfind("Data do documento transportado inválida '20241399'", 0), 0u) << wIncons[1].FMensagem;
  EXPECT_NE(wIncons[1].FMensagem.find("(linha 4 "), std::string::npos);
  EXPECT_EQ(wIncons[2].FMensagem.rfind("Saída não encontrada: data 16/02/2024, número 101 a 101", 0), 0u)
      << wIncons[2].FMensagem;
  EXPECT_TRUE(FLinhasRevisao.empty());

  // Written by the confirmation, each row on its exit.
  const std::string wCh = "(select BDCHAVE from OKA_EMP_TMOVSAI where BDCODEMP = 7 and BDNUMDOCINI = ";
  EXPECT_EQ(Texto("select list(m.BDNUMDOCINI || ':' || d.BDORDEM || ':' || d.BDPLACAID || ':' || "
                  "coalesce(d.BDCODTERCONSIGNATARIO, 0) || ':' || coalesce(d.BDCODTERREDESPACHANTE, 0) || ':' || "
                  "d.BDVLRLIQFRETE || ':' || d.BDVLRPEDAGIO || ':' || d.BDVLRTOTALFRETE || ':' || d.BDINDFRETERED || "
                  "':' || (select BDSIGLAUF from TUF u where u.BDCODUF = d.BDCODUF), ';') from (select * from "
                  "OKA_EMP_TD130COMPCON order by BDCHAVE) d join OKA_EMP_TMOVSAI m on m.BDCODEMP = d.BDCODEMP and "
                  "m.BDCHAVE = d.BDCHAVE"),
            "101:1:ABC-1234:61:62:100.2500:3.1000:103.3500:1:SP;102:1:XYZ-9876:61:0:100.2500:3.1000:103.3500:1:SP");
  EXPECT_EQ(Texto("select list(coalesce(BDCODTERREMETENTE, 0) || ':' || coalesce(BDCODCIDREMETENTE, 0) || ':' || "
                  "BDORDEMCARTRANS, ';') from (select * from OKA_EMP_TD160CARGATRANS order by BDCHAVE)"),
            "63:" + std::to_string(FCidade) + ":1;0:0:1");
  EXPECT_EQ(Texto("select first 1 BDNRDOC || ':' || BDSERIE || ':' || BDDTDOC || ':' || BDVLRDOC || ':' || BDVLRMER || "
                  "':' || BDQTDVOL || ':' || BDPESOBRUTO || ':' || BDPESOLIQ || ':' || BDORDEMDOCFIS || ':' || "
                  "coalesce((select BDDOCFIS from OKA_BASE_TTABDOCFIS t where t.BDCODDOCFIS = d.BDCODDOCFIS), '-') "
                  "from OKA_EMP_TD162DOCFIS d where BDCHAVE = " + wCh + "101)"),
            "5501:1:2024-02-10:1500.5000:1400.0000:2.0000:10.5000:9.7500:1:" +
                Texto("select first 1 coalesce(max(BDDOCFIS), '-') from OKA_BASE_TTABDOCFIS where BDDOCFIS = '01'"));
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD162DOCFIS"), 2);
  ConfereLivros();

  // The same file again: the confirmation is refused whole and says why; nothing is added.
  FLinhasRevisao.clear();
  EXPECT_THROW(Roda(wArquivo), Exception);
  ASSERT_EQ(FLinhasRevisao.size(), 1u);
  EXPECT_EQ(FLinhasRevisao[0].rfind("Importação não confirmada: ", 0), 0u);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD130COMPCON"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD160CARGATRANS"), 2);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD162DOCFIS"), 2);
  ConfereLivros();
}

TEST_F(ImportacaoCTR, NothingAcceptedSaysSoAndAnotherCompanyMatchesNone) {
  const std::vector<std::string> wArquivo = {Linha("20240215", 101, "ABC1234", "", "", "")};
  auto* m = Roda(wArquivo, teste::TCenarioLivros::cEmpresaDestino);
  EXPECT_EQ(FRevisoes, 0);
  ASSERT_EQ(m->GetInconsistencias()->Count(), 1);
  EXPECT_EQ(m->GetInconsistencias()->Itens()[0].FMensagem.rfind("Saída não encontrada", 0), 0u);
  ASSERT_FALSE(FRoteiro.Dialogos().empty());
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
  // Only lines outside the period: nothing, and no inconsistency.
  auto* n = Roda({Linha("20240115", 100, "ABC1234", "", "", "")});
  EXPECT_EQ(FRevisoes, 0);
  EXPECT_EQ(n->GetInconsistencias()->Count(), 0);
  EXPECT_EQ(FRoteiro.Dialogos().back().FMensagem, "Não há dados a serem importados!");
  // Without a period every line counts.
  Roda({Linha("20240115", 100, "ABC1234", "", "", "")}, cEmp, TDateTime(), TDateTime());
  EXPECT_EQ(FRevisoes, 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD130COMPCON"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TD130COMPCON where BDCODEMP = 9"), 0);
  ConfereLivros();
}

}  // namespace ImportacaoCTRTest_

// Participants of imported rows named by the application server (over the in-process server) and
// the municipal ISS layout of a city in force at a reference.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uClasses_YK.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "platform/rtl/StringList.h"

using namespace escrita;

namespace {

class VinculoParticipante : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TDAOFactory* FPai = nullptr;
  TDAOFactory* FLinhas = nullptr;
  TStringList FLista{true};

  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCGCTER, BDCODCID) VALUES "
              "(1, 'Alfa Ltda', 'ALFA', '11222333000181', 100)");
    c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDAPELIDOTER, BDCGCTER) VALUES (2, 'Beta ME', 'BETA', '')");
    c.ExecSQL("CREATE TABLE TVP_GRUPO (BDGRUPO INTEGER NOT NULL PRIMARY KEY)");
    c.ExecSQL("CREATE TABLE TVP_LINHA (BDSEQ INTEGER NOT NULL PRIMARY KEY, BDGRUPO INTEGER, BDAPELIDOTER VARCHAR(60), "
              "BDCNPJ VARCHAR(18), BDCODTER INTEGER, BDNOMETER VARCHAR(100), BDCODCID INTEGER)");
    c.ExecSQL("INSERT INTO TVP_GRUPO VALUES (1)");
    c.ExecSQL("INSERT INTO TVP_GRUPO VALUES (2)");
    c.ExecSQL("INSERT INTO TVP_LINHA (BDSEQ, BDGRUPO, BDCNPJ, BDCODCID) VALUES (1, 1, '11222333000181', 0)");
    c.ExecSQL("INSERT INTO TVP_LINHA (BDSEQ, BDGRUPO, BDCNPJ, BDCODCID) VALUES (2, 2, '11222333000181', 55)");
    c.ExecSQL("INSERT INTO TVP_LINHA (BDSEQ, BDGRUPO, BDAPELIDOTER, BDCNPJ) VALUES (3, 1, 'BETA', '')");
    c.ExecSQL("INSERT INTO TVP_LINHA (BDSEQ, BDGRUPO, BDCNPJ) VALUES (4, 2, '99999999000199')");
    c.ExecSQL("INSERT INTO TVP_LINHA (BDSEQ, BDGRUPO, BDAPELIDOTER, BDCNPJ) VALUES (5, 2, '', '')");
    FPai = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTVP_GRUPO", "TVP_GRUPO", 0, tpTable, "");
    FLinhas = TDAOFactory::Create(FDono.get(), "dmYKCadastro", "tbTVP_LINHA", "TVP_LINHA", 0, tpTable, "");
    FPai->AddAggregateDAO(FLinhas);
    FLinhas->SetMasterFields("BDGRUPO");
    FPai->Open();
    FLinhas->Open();
    FPai->First();
    for (const char* d : {"CNPJ:11222333000181", "CNPJ:11222333000181", "APELIDO:BETA", "CNPJ:99999999000199"}) {
      auto* r = new TLayoutKVTVinculoPart;
      std::string s = d;
      if (s.rfind("CNPJ:", 0) == 0) r->FCNPJTer = s.substr(5);
      else r->FApelidoTer = s.substr(8);
      FLista.AddObject(s, r);
    }
  }

  // BDSEQ -> "code/name/city" of every row, whatever its parent.
  std::vector<std::string> Linhas() {
    std::vector<std::string> w;
    FPai->First();
    for (int g = 0; g < 2; ++g) {
      for (FLinhas->First(); !FLinhas->Eof(); FLinhas->Next())
        w.push_back(FLinhas->FieldByName("BDSEQ").AsString() + "=" + FLinhas->FieldByName("BDCODTER").AsString() + "/" +
                    FLinhas->FieldByName("BDNOMETER").AsString() + "/" + FLinhas->FieldByName("BDCODCID").AsString());
      FPai->Next();
    }
    FPai->First();
    return w;
  }
};

TEST_F(VinculoParticipante, PreencheAsLinhasDeTodosOsPaisEMantemALigacao) {
  TInconsistencias_KVT wInc(nullptr);
  wInc.Add_Atencao("Participante *NOMEPART(11222333000181) sem inscrição.");
  wInc.Add_Atencao("Participante *NOMEPART(99999999000199) não cadastrado.");
  ASSERT_EQ(FLinhas->RecordCount(), 2);  // the rows of the first parent
  EXPECT_EQ(TVinculoParticipanteServidor::VincularParticipante(FLinhas, &FLista, &wInc), FLinhas);
  EXPECT_EQ(Linhas(), (std::vector<std::string>{"1=1/Alfa Ltda/100", "3=2/Beta ME/", "2=1/Alfa Ltda/55", "4=//",
                                                "5=//"}));
  EXPECT_EQ(wInc.Items(0).FMensagem, "Participante Alfa Ltda sem inscrição.");
  EXPECT_EQ(wInc.Items(1).FMensagem, "Participante *NOMEPART(99999999000199) não cadastrado.");
  // The master link is back: the child shows its parent's rows again.
  EXPECT_EQ(FLinhas->GetParent(), FPai);
  EXPECT_EQ(FLinhas->GetMasterFields(), "BDGRUPO");
  FPai->First();
  EXPECT_EQ(FLinhas->RecordCount(), 2);
}

TEST_F(VinculoParticipante, NadaAFazer) {
  TStringList wVazia;
  TVinculoParticipanteServidor::VincularParticipante(FLinhas, &wVazia, nullptr);
  TVinculoParticipanteServidor::VincularParticipante(FLinhas, nullptr, nullptr);
  EXPECT_EQ(Linhas()[0], "1=//0");
  // Huge-file mode: the rows are in the session table, nothing is linked.
  std::unique_ptr<TDAOFactory> wSessao(
      TDAOFactory::Create(nullptr, "dmYKCadastro", "tbTVP_LINHA", "TVP_LINHA", 0, tpTable, ""));
  wSessao->SetHugeFileForTpIntegracao(true);
  EXPECT_EQ(TVinculoParticipanteServidor::VincularParticipante(wSessao.get(), &FLista, nullptr), wSessao.get());
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TVP_LINHA WHERE BDCODTER IS NOT NULL").AsInt64(), 0);
}

class VinculoISS : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  void SetUp() override {
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (10, 'Florianópolis', 24, 4205407)");
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (11, 'Sem vínculo', 26)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Um', 10)");
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Dois', 11)");
    c.ExecSQL("INSERT INTO OKA_BASE_TTIPOISS VALUES (5, 'Leiaute cinco')");
    c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES (10, 202001, 5, 27)");
    c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES (10, 202301, 60, 59)");
  }
};

TEST_F(VinculoISS, LeiauteEmVigorNaReferencia) {
  for (auto [v, r] : {std::pair{0, 0}, {1, 1}, {26, 26}, {27, 0}, {59, 0}, {60, 60}, {61, 61}, {62, 0}, {-1, 0}})
    EXPECT_EQ(TVinculoCidadeISS::GetTipoVinculo(v), r) << v;
  struct TCaso {
    int Ref, Dir, Cidade, Empresa;
  };
  const TCaso cCasos[] = {{202212, 0, 5, 5}, {202301, 0, 60, 60}, {202405, 0, 60, 60}, {0, 0, 60, 60},
                          {202212, 1, 0, 0}, {202301, 1, 0, 0},   {201912, 0, 0, 0}};
  for (const auto& c : cCasos) {
    EXPECT_EQ(TVinculoCidadeISS::GetVinculo(nullptr, 10, c.Ref, c.Dir), c.Cidade) << c.Ref << " " << c.Dir;
    EXPECT_EQ(TVinculoCidadeISS::GetVinculoDaCidadeEmpresa(nullptr, 1, c.Ref, c.Dir), c.Empresa) << c.Ref;
  }
  EXPECT_EQ(TVinculoCidadeISS::GetVinculo(nullptr, 11, 0, 0), 0);
  EXPECT_EQ(TVinculoCidadeISS::GetVinculoDaCidadeEmpresa(nullptr, 2, 0, 0), 0);
}

TEST(VinculoISSTexto, ConsultaDaCidadeDaEmpresa) {
  const std::string wInicio =
      "select first 1 ref.BDCODEMP, c.bdcodtipoiss,c.BDCODTIPOISSEXP, di.BDDESTIPOISS, c.bdrefvinciss, c.bdimpvararq, "
      "cid.BDCODCID, cid.BDNOMCID, uf.BDSIGLAUF, ref.BDREFEMP, cid.BDCODIBGE from  OKA_BASE_TVINCULOISS c LEFT OUTER "
      "JOIN OKA_BASE_TTIPOISS di on (c.BDCODTIPOISS = di.BDCODTIPOISS) LEFT OUTER JOIN TCIDADE cid ON (cid.BDCODCID = "
      "c.BDCODCID) LEFT OUTER JOIN TUF uf ON (uf.BDCODUF = cid.BDCODUF) LEFT OUTER JOIN VW_TEMPRESAS_REF ref on "
      "(ref.BDCODEMP = 7) where c.bdcodcid = ( SELECT BDCODCID FROM VW_TEMPRESAS_REF                       WHERE "
      "BDCODEMP = 7 ) ";
  EXPECT_EQ(TVinculoCidadeISS::GetSQLVinculoDaCidadeEmpresa(7, 0), wInicio + "order by bdrefvinciss desc ");
  EXPECT_EQ(TVinculoCidadeISS::GetSQLVinculoDaCidadeEmpresa(7, 202301),
            wInicio + "and C.BDREFVINCISS <= 202301order by bdrefvinciss desc ");
}

}  // namespace

// The city and state of the participants one run registers: a writer that keeps for its next
// participants what the registry answered gives each of them the city and state a writer made
// afresh for each one gives, a city new to the registry registered once for all of them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace ParticipantesCidadesTest_ {

struct TParticipanteDoArquivo {
  const char* Doc;
  const char* Cidade;
  const char* UF;
  int CodCid;
};

// Cities by name and state (one with its accents dropped, one new to the registry, named twice in
// two spellings), by national code alone, and a state without city.
const TParticipanteDoArquivo cParticipantes[] = {
    {"11.222.333/0001-81", "SAO PAULO", "SP", 0},   {"22.333.444/0001-05", "Campinas", "SP", 0},
    {"33.444.555/0001-81", "CAMPINAS", "SP", 0},    {"44.555.666/0001-30", "SAO PAULO", "SP", 0},
    {"55.666.777/0001-75", "", "", 3304557},        {"66.777.888/0001-20", "", "RJ", 3304557},
    {"77.888.999/0001-65", "", "MG", 0},            {"88.999.000/0001-10", "Campinas", "SP", 0},
};

class ParticipantesCidadesTest : public ::testing::Test {
protected:
  struct TExecucao {
    TTERCEIROMGR* T = nullptr;
    TImportacaoCadTerceiros* W = nullptr;
  };
  // One run's staged registry and writer, as the imports make them.
  static TExecucao NovaExecucao(TComponent* prDono) {
    TExecucao e;
    e.T = CriaMgrTabela<TTERCEIROMGR>(prDono, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro"));
    e.T->CommandText("select * from TTERCEIRO where BDCODTER = -1");
    auto* r = TTERCEIRO_REFMGR::CreateMgr(e.T, true, true);
    e.T->AddAggregateDAO(r);
    r->SetMasterFields("BDCODTER");
    e.W = new TImportacaoCadTerceiros(prDono);
    e.W->FDAOTerceiro = e.T;
    e.W->FDAOTerceiro_Ref = r;
    return e;
  }
  // Registers the participant and answers "document|city|state" of its staged row.
  static std::string Registra(TExecucao& e, const TParticipanteDoArquivo& p) {
    e.W->InicializaVariaveis();
    e.W->SetCNPJ(p.Doc);
    e.W->SetNome(std::string("CLIENTE ") + p.Doc);
    e.W->SetNomeCidade(p.Cidade);
    e.W->SetSiglaUF(p.UF);
    e.W->SetCodCid(p.CodCid);
    if (e.W->SetRegistro() <= 0) return std::string("não registrado: ") + p.Doc;
    return e.T->FN("BDCGCTER").AsString() + "|" + e.T->FN("BDCODCID").AsString() + "|" +
           e.T->FN("BDCODUF").AsString();
  }
  static std::vector<std::string> Cidades(TConexaoBanco& c) {
    std::vector<std::string> w;
    for (const auto& l : c.ConsultaSQL("SELECT BDCODCID, BDCODIBGE, BDCODUF FROM TCIDADE ORDER BY BDCODCID"))
      w.push_back(l[0].AsStringDef() + "|" + l[1].AsStringDef() + "|" + l[2].AsStringDef());
    return w;
  }
};

TEST_F(ParticipantesCidadesTest, OneWriterForTheRunGivesEachParticipantTheCityAndStateOfAWriterMadeForIt) {
  std::vector<std::string> wPorExecucao, wPorParticipante, wCidadesExecucao, wCidadesParticipante;
  {
    teste::TBancoTeste wBanco;
    TComponent wDono(nullptr);
    TExecucao e = NovaExecucao(&wDono);
    for (const auto& p : cParticipantes) wPorExecucao.push_back(Registra(e, p));
    wCidadesExecucao = Cidades(wBanco.Conexao());
  }
  {
    teste::TBancoTeste wBanco;
    TComponent wDono(nullptr);
    for (const auto& p : cParticipantes) {
      TExecucao e = NovaExecucao(&wDono);
      wPorParticipante.push_back(Registra(e, p));
    }
    wCidadesParticipante = Cidades(wBanco.Conexao());
  }
  EXPECT_EQ(wPorExecucao, wPorParticipante);
  EXPECT_EQ(wCidadesExecucao, wCidadesParticipante);
  // The participants of one city share its code (Campinas registered once, by its national code);
  // the state comes with the abbreviation, else with the city.
  EXPECT_EQ(wPorExecucao, (std::vector<std::string>{
                              "11.222.333/0001-81|3550308|26", "22.333.444/0001-05|3509502|26",
                              "33.444.555/0001-81|3509502|26", "44.555.666/0001-30|3550308|26",
                              "55.666.777/0001-75|3304557|19", "66.777.888/0001-20|3304557|19",
                              "77.888.999/0001-65||11", "88.999.000/0001-10|3509502|26"}));
}

}  // namespace ParticipantesCidadesTest_

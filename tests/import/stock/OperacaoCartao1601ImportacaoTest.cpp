// Card operations by payment institution and intermediary (1601) staged through their import
// record as the SPED import fills it, on copies of the template database: the keys per company,
// the participants resolved in the registry (CNPJ as stored or by its digits, nickname, code) and
// among the import's staged participants, the CNPJ written as digits, unresolved participants still
// written, the warning without the import's participants, and the confirmation through the review
// run, twice and for another company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uTERCEIROMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/stock/uImportacaoOperacaoCartao1601.h"
#include "import/stock/uMovimentosBloco1DBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace OperacaoCartao1601ImportacaoTest_ {

struct TLinha1601 {
  int Emp;
  int CodIP, ModoIP;
  const char* CNPJIP;
  int CodIT = 0, ModoIT = 0;
  const char* CNPJIT = "#";
  const char* Vendas = "100,00";
};

class OperacaoCartao1601Importacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  std::string Linhas(const std::string& s) {
    std::string w;
    for (auto& l : Con().ConsultaSQL(s)) {
      if (!w.empty()) w += "; ";
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
    }
    return w;
  }

  // A participant of the registry, written through its manager.
  void Participante(int prCodigo, const char* prNome, const char* prCNPJ, const char* prApelido = nullptr) {
    auto* t = TTERCEIROMGR::CreateMgr(FDono.get(), true);
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->SetCODTER(prCodigo);
    t->SetNOMETER(prNome);
    t->SetCGCTER(prCNPJ);
    t->SetCODCID(3550308);
    if (prApelido) t->FieldByName("BDAPELIDOTER").SetAsString(prApelido);
    t->Post();
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    FRoteiro.SetOkAutomatico(false);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa', 3550308)");
    Participante(45, "Instituição", "12.345.678/0001-90");
    Participante(46, "Intermediador", "98.765.432/0001-10");
    Participante(47, "Apelidada", "11.111.111/0001-11", "55666777000188");
  }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The import's participants as the import stages them (in memory, not stored).
  TDAOFactory* Encenados(TComponent* prDono) {
    auto* t = CriaMgrTabela<TTERCEIROMGR>(prDono, LigacaoTabela("TTERCEIRO", false, true));
    t->CommandText("select * from TTERCEIRO where 1 = 0");
    t->Append();
    t->SetCODTER(9001);
    t->SetNOMETER("Encenada");
    t->SetCGCTER("33.333.333/0001-33");
    t->Post();
    return t;
  }

  // One run: lines written as the importer fills the record; the keys given come back.
  TOKA_EMP_TMOVOPECARTAO1601MGR* Importa(TComponent* prSessao, const std::vector<TLinha1601>& prLinhas,
                                         TDAOFactory* prTerceiros, std::vector<int>* prChaves = nullptr) {
    auto* m = TOKA_EMP_TMOVOPECARTAO1601MGR::CreateMgr(prSessao, true, true);
    auto* r = new TImportacaoOperacaoCartao1601(prSessao);
    r->SetDaoLancOpeCartao1601(m);
    r->SetDAOTerceiro(prTerceiros);
    for (const auto& l : prLinhas) {
      r->InicializaVariaveis();
      r->FCodEmpLay = l.Emp;
      r->FCodParIPLay = l.CodIP;
      r->FAltCodParIPLay = l.ModoIP;
      r->FCNPJTerIP = l.CNPJIP;
      r->FCodParITLay = l.CodIT;
      r->FAltCodParITLay = l.ModoIT;
      r->FCNPJTerIT = l.CNPJIT;
      r->FRefLay = 202403;
      r->FVlrVendasLay = Currency::Parse(l.Vendas);
      r->FVlrServicoLay = Currency::Parse("5");
      r->FVlrTotalLay = Currency::Parse(l.Vendas) + Currency::Parse("5");
      r->SetRegistro();
      if (prChaves) prChaves->push_back(r->GetChaveLancamento());
    }
    return m;
  }

  // The staged rows: company, key, institution code, name, CNPJ, mode; the same for the intermediary.
  static std::string Encenadas(TOKA_EMP_TMOVOPECARTAO1601MGR* m) {
    std::string w;
    auto v = [&](const char* c) {
      TField* f = m->FindField(c);
      return !f || f->IsNull() ? std::string("-") : f->AsString();
    };
    for (m->First(); !m->Eof(); m->Next()) {
      if (!w.empty()) w += "; ";
      w += v("BDCODEMP") + "|" + v("BDCHAVE") + "|" + v("BDCODPARIP") + "|" + v("BDNOMETERIP") + "|" + v("BDCNPJIP") +
           "|" + v("BDALTCODTERIP") + "|" + v("BDCODPARIT") + "|" + v("BDNOMETERIT") + "|" + v("BDCNPJIT") + "|" +
           v("BDALTCODTERIT");
    }
    return w;
  }

  bool Confirma(TComponent* prSessao, const std::vector<TDAOFactory*>& prNodos) {
    auto* u = new TUtilImportacao_Padrao_YK_Treeview(prSessao);
    u->SetListaDAO(prNodos);
    u->SetSemTela(true);
    return u->ExecutaImportacao();
  }
};

TEST_F(OperacaoCartao1601Importacao, ParticipantsResolveInTheRegistryAndKeysCountPerCompany) {
  auto* s = new TComponent(FDono.get());
  std::vector<int> wChaves;
  auto* m = Importa(s,
                    {
                        {1, 45, 0, "12345678000190"},                             // CNPJ by its digits
                        {1, 45, 0, "12.345.678/0001-90", 46, 0, "#"},             // as stored; intermediary by code
                        {2, 47, 0, "55666777000188"},                             // by nickname
                        {1, 99, 0, "00000000000000", 98, 0, "99.999.999/0001-99"}, // neither found
                    },
                    nullptr, &wChaves);
  EXPECT_EQ(wChaves, (std::vector<int>{1, 2, 1, 3})) << "A, A, B, A: each company counts on its own";
  EXPECT_EQ(Encenadas(m),
            "1|1|45|Instituição|12345678000190|0|-|-|-|0; "
            "1|2|45|Instituição|12345678000190|0|46|Intermediador|98765432000110|0; "
            "2|1|47|Apelidada|11111111000111|0|-|-|-|0; "
            "1|3|-|-|-|0|-|-|-|0");
  EXPECT_TRUE(FRoteiro.Dialogos().empty());

  ASSERT_TRUE(Confirma(s, {m}));
  EXPECT_EQ(Linhas("SELECT BDCODEMP, BDCODPARIP, BDCODPARIT, BDREFERENCIA, BDVLRVENDAS, BDVLRTOTAL FROM "
                   "OKA_EMP_TMOVOPECARTAO1601 ORDER BY BDCODEMP, BDCODPARIP NULLS LAST, BDCODPARIT NULLS FIRST"),
            "1|45|-|202403|100|105; 1|45|46|202403|100|105; 1|-|-|202403|100|105; 2|47|-|202403|100|105");
  ConfereLivros();

  // A second run of company 1: new stored keys, nothing of the first run touched.
  auto* s2 = new TComponent(FDono.get());
  ASSERT_TRUE(Confirma(s2, {Importa(s2, {{1, 46, 0, "98.765.432/0001-10", 0, 0, "#", "7,50"}}, nullptr)}));
  EXPECT_EQ(Linhas("SELECT COUNT(*), COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVOPECARTAO1601 WHERE BDCODEMP = 1"), "4|4");
  EXPECT_EQ(Linhas("SELECT BDVLRVENDAS FROM OKA_EMP_TMOVOPECARTAO1601 WHERE BDCODPARIP = 46"), "7,5");
  ConfereLivros();
}

TEST_F(OperacaoCartao1601Importacao, StagedParticipantsAndAMissingParticipantsManager) {
  auto* s = new TComponent(FDono.get());
  auto* m = Importa(s, {{1, 9001, 1, "33.333.333/0001-33", 46, 0, "#"}, {1, 9001, 1, "#"}}, Encenados(s));
  EXPECT_EQ(Encenadas(m),
            "1|1|9001|Encenada|33333333000133|1|46|Intermediador|98765432000110|0; "
            "1|2|9001|Encenada|33333333000133|1|-|-|-|0")
      << "found by CNPJ, then by code";

  // Without the import's participants: a payment institution or an intermediary to be found among
  // them is warned about and the line is skipped, before any lookup.
  for (const TLinha1601& l : {TLinha1601{1, 9001, 1, "#"}, TLinha1601{1, 45, 0, "12345678000190", 9001, 1, "#"}}) {
    FRoteiro.AddResposta(mrOk);
    auto* s2 = new TComponent(FDono.get());
    auto* m2 = Importa(s2, {l}, nullptr);
    EXPECT_EQ(m2->RecordCount(), 0);
  }
  ASSERT_EQ(FRoteiro.Dialogos().size(), 2u);
  EXPECT_EQ(FRoteiro.Dialogos()[0].FMensagem, "Faltou setar o DAO de Terceiros");
  EXPECT_EQ(FRoteiro.Dialogos()[1].FMensagem, "Faltou setar o DAO de Terceiros");
}

}  // namespace OperacaoCartao1601ImportacaoTest_
}  // namespace escrita

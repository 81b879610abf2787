// Re-accounting of a period: the links each kind deletes (families by classification, the period,
// the apportionment links), the run of the kinds (lock, abort, final message only when nothing was
// aborted, first item of each entry), and the Redução Z kind (groups, discount, accounting rule,
// the error of a reading without lines, the filter and the deletion of exactly what is regenerated).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/items/uLancamentoItemPadraoDB.h"
#include "entries/reaccounting/DonoPlanoTroca.h"
#include "entries/reaccounting/uProcessoRecontabilizacaoLancamentoDBMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// An owner answering a class name given to it: the period run of an exchange plan lives out of this
// area's sight and is recognised by its class name only.
class TDonoPeloNome_PRL : public TComponent {
public:
  explicit TDonoPeloNome_PRL(std::string_view prNome) : TComponent(nullptr), FNome(prNome) {}
  std::string_view ClassName() const override { return FNome; }

private:
  std::string_view FNome;
};

// ---- Doubles --------------------------------------------------------------------------------

// What the Redução Z posting received.
struct TRegistroGruposRedZ_PRL {
  std::vector<std::pair<bool, TGrupoRecontabilizacaoRedZ>> Grupos;  // (validating, group)
  std::vector<std::vector<std::string>> Contabilizacoes;
  int Empresa = 0;
};

class TGruposRedZGravador_PRL : public TContabilizaGrupoRedZ {
public:
  explicit TGruposRedZGravador_PRL(TRegistroGruposRedZ_PRL& r) : R(r) {}
  void Prepara(int prEmpresa, TInconsistencias_KVT*) override { R.Empresa = prEmpresa; }
  void SetValidando(bool v) override { FValidando = v; }
  void ContabilizaGrupo(const TGrupoRecontabilizacaoRedZ& g) override { R.Grupos.emplace_back(FValidando, g); }
  // Runs the deletions, as the engine would before writing.
  void Contabilizar(const std::vector<std::string>& prExclusoes) override {
    R.Contabilizacoes.push_back(prExclusoes);
    for (const auto& s : prExclusoes) TConexaoBanco::Atual().ExecSQL(s);
  }
  bool FValidando = false;
  TRegistroGruposRedZ_PRL& R;
};

// The process with the generation of items and the Redução Z posting recorded.
class TProcessoGravador_PRL : public TProcessoRecontabilizacaoLancamento {
public:
  using TProcessoRecontabilizacaoLancamento::TProcessoRecontabilizacaoLancamento;
  static TProcessoGravador_PRL* Cria(TComponent* prOwner) {
    auto* w = CriaDAO<TProcessoGravador_PRL>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
    w->SetRecontabilizando(true);
    return w;
  }
  std::vector<std::pair<std::string, bool>> Itens;  // (key.order, first of its entry)
  bool GravaItens = false;
  std::function<void(TLancamentoItemPadraoMGR&)> AoGerar;
  TRegistroGruposRedZ_PRL RedZ;

protected:
  void GeraItem(TLancamentoItemPadraoMGR& i, bool p) override {
    if (!GravaItens) return TProcessoRecontabilizacaoLancamento::GeraItem(i, p);
    if (AoGerar) AoGerar(i);
    Itens.emplace_back(i.FieldByName("BDCHAVE").AsString() + "." + i.FieldByName("BDORDEM").AsString(), p);
  }
  std::unique_ptr<TContabilizaGrupoRedZ> CriaContabilizaGrupoRedZ(TComponent*) override {
    return std::make_unique<TGruposRedZGravador_PRL>(RedZ);
  }
};

// ---- Fixture --------------------------------------------------------------------------------

class RecontPeriodoFixture_PRL : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FDialogos;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Date_Padrao_KVT *FIni = nullptr, *FFim = nullptr;
  TInconsistencias_KVT* FLista = nullptr;
  TTipoRecontabiliza FEscolhas;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  std::set<int> Chaves(const std::string& s) {
    std::set<int> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(s)) w.insert(static_cast<int>(l[0].AsInt64()));
    return w;
  }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (const auto& d : FDialogos.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FDialogos);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    FEmpresa = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmpresa->SetValor(1);
    FIni = new TEdit_Date_Padrao_KVT(FDono.get());
    FIni->SetData(EncodeDate(2024, 3, 1));
    FFim = new TEdit_Date_Padrao_KVT(FDono.get());
    FFim->SetData(EncodeDate(2024, 3, 31));
    FLista = new TInconsistencias_KVT(FDono.get());
  }
  void TearDown() override { FInstala.reset(); }

  void Configura(TProcessoRecontabilizacaoLancamento& p) {
    p.SetCodEmpresaEdit(FEmpresa);
    p.SetDataIni(FIni);
    p.SetDataFim(FFim);
    p.SetTipoRecontabiliza(&FEscolhas);
    p.SetInconsistencia(FLista);
  }
  // Only the kinds given.
  void SoTipos(bool prEnt, bool prSai, bool prSer, bool prRedZ) {
    FEscolhas.Entrada = prEnt;
    FEscolhas.Saida = prSai;
    FEscolhas.Servico = prSer;
    FEscolhas.RedZ = prRedZ;
  }

  // A posting prLan of the company with its account update of classification prClassif and the
  // link row of prTabela (entry-key column prColuna).
  void Postagem(int prLan, const std::string& prClassif, const std::string& prTabela, const std::string& prColuna,
                int prChave) {
    Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, " + std::to_string(prLan) + ", 10)");
    Exec("INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA, BDCLASSIFBUSCA) VALUES (1, " +
         std::to_string(prLan) + ", 1, " + std::to_string(prLan) + ", '" + prClassif + "')");
    Exec("INSERT INTO " + prTabela + " (BDCODEMP, BDCHAVE, " + prColuna + ") VALUES (1, " + std::to_string(prLan) +
         ", " + std::to_string(prChave) + ")");
  }
};

// ---- Deletion of the links of entries, exits and services -------------------------------------

struct TCasoDelecao_PRL {
  TTipoLancamentoYKTroca Tipo;
  const char* Sufixo;
  const char* Coluna;
  const char* Dentro;  // insert of a header in the period
  const char* Fora;    // insert of a header outside it
};

class RecontPeriodoDelecao_PRL : public RecontPeriodoFixture_PRL,
                                 public ::testing::WithParamInterface<TCasoDelecao_PRL> {};

TEST_P(RecontPeriodoDelecao_PRL, ApagaSoVinculosDasFamiliasEscolhidasDoPeriodo) {
  const TCasoDelecao_PRL c = GetParam();
  Exec("INSERT INTO TPARGER (BDCODIGO, BDDATASERRECEXEC) VALUES (1, '2020-01-01')");
  Exec(c.Dentro);
  Exec(c.Fora);
  const std::string s = c.Sufixo, wTol = "TOL_OKA_EMP_TMOV" + s, wRat = "TOL_OKA_EMP_TMOVRAT" + s;
  // Entry 10 in the period, 20 outside it. Postings 1xx of entry 10, 2xx of entry 20.
  Postagem(101, "01.001.000000002.A00000148", wTol, c.Coluna, 10);  // ISS
  Postagem(102, "01.001.000000002.a00000149", wTol, c.Coluna, 10);  // ISS, classification in lower case
  Postagem(103, "01.001.000000002.A00000112", wTol, c.Coluna, 10);  // ICMS
  Postagem(104, "01.001.000000002.A00000115", wTol, c.Coluna, 10);  // PIS
  Postagem(105, "01.001.000000002.A00000176", wRat, "BDCHAVELAN", 10);  // ISS, apportionment
  Postagem(106, "01.001.000000002.A00000111", wRat, "BDCHAVELAN", 10);  // entry data, apportionment
  Postagem(201, "01.001.000000002.A00000148", wTol, c.Coluna, 20);
  Postagem(202, "01.001.000000002.A00000176", wRat, "BDCHAVELAN", 20);
  // An ISS posting of entry 10 made in the books of SCP company 7: its link names those books.
  Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (7, 107, 10)");
  Exec("INSERT INTO TOL_UPDATE_CONTA (BDCODEMP, BDCHAVELAN, BDCODPLAPADRAO, BDCODTPLA, BDCLASSIFBUSCA) "
       "VALUES (7, 107, 1, 107, '01.001.000000002.A00000148')");
  Exec("INSERT INTO " + wTol + " (BDCODEMP, BDCODEMPNAB, BDCHAVE, " + c.Coluna + ") VALUES (1, 7, 107, 10)");

  TTipoRecontabiliza e;
  e.Pis = e.Cofins = e.ICMS = e.IPI = e.INSS = e.DadosLan = false;  // ISS alone
  for (const auto& x : TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculos(c.Tipo, 1, EncodeDate(2024, 3, 1),
                                                                                 EncodeDate(2024, 3, 31), e))
    Exec(x);
  EXPECT_EQ(Chaves("select BDCHAVE from " + wTol), (std::set<int>{103, 104, 201}));
  EXPECT_EQ(Chaves("select BDCHAVE from " + wRat), (std::set<int>{106, 202}));
  // The postings of the deleted links went with them.
  EXPECT_EQ(Chaves("select BDCHAVE from QNAB_EMPRESAS_TLAN"), (std::set<int>{103, 104, 106, 201, 202}));
  EXPECT_EQ(Chaves("select BDCHAVE from QNAB_EMPRESAS_TLAN where BDCODEMP = 7"), std::set<int>{});

  // Every family: the rest of the period goes, the other period stays.
  for (const auto& x : TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculos(c.Tipo, 1, EncodeDate(2024, 3, 1),
                                                                                 EncodeDate(2024, 3, 31),
                                                                                 TTipoRecontabiliza()))
    Exec(x);
  EXPECT_EQ(Chaves("select BDCHAVE from " + wTol), (std::set<int>{201}));
  EXPECT_EQ(Chaves("select BDCHAVE from " + wRat), (std::set<int>{202}));
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, RecontPeriodoDelecao_PRL,
    ::testing::Values(
        TCasoDelecao_PRL{tltEntrada, "ENT", "BDCHAVEENT",
                         "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) VALUES (1, 10, '2024-03-31')",
                         "INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) VALUES (1, 20, '2024-04-01')"},
        TCasoDelecao_PRL{tltSaida, "SAI", "BDCHAVESAI",
                         "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 10, '2024-03-01')",
                         "INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 20, '2024-02-29')"},
        // Services by their service date: entry 10, taken, issued before the period but served in
        // it (the general parameter dates taken services by execution).
        TCasoDelecao_PRL{tltServicoEmitido, "SER", "BDCHAVESER",
                         "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDDATAEMISSAO, BDDT_EXE_SERV) "
                         "VALUES (1, 10, 1, '2024-02-20', '2024-03-05')",
                         "INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDDATAEMISSAO, BDDT_EXE_SERV) "
                         "VALUES (1, 20, 0, '2024-04-20', '2024-04-20')"}));

TEST(RecontPeriodoFamilias_PRL, FragmentosPorFamiliaETipo) {
  TTipoRecontabiliza e;
  e.Pis = e.Cofins = e.ICMS = e.IPI = e.ISS = e.DadosLan = false;
  EXPECT_TRUE(TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(tltSaida, e).empty());
  EXPECT_THROW(TProcessoRecontabilizacaoLancamento::GetSQLDeletaVinculos(tltSaida, 1, EncodeDate(2024, 3, 1),
                                                                        EncodeDate(2024, 3, 31), e),
               Exception);
  e.DadosLan = true;
  const auto wEnt = TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(tltEntrada, e);
  ASSERT_EQ(wEnt.size(), 12u);
  EXPECT_EQ(wEnt[0], ".A00000111");
  EXPECT_EQ(wEnt[3], ".000000081");
  EXPECT_EQ(wEnt.back(), ".000000080");
  EXPECT_EQ(TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(tltServicoEmitido, e).size(), 19u);
  EXPECT_EQ(TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(tltSaida, e).back(), ".000000087");
  e.ICMS = true;
  EXPECT_EQ(TProcessoRecontabilizacaoLancamento::GetFragmentosFamilias(tltSaida, e).front(), ".A00000112");
}

// ---- The run ------------------------------------------------------------------------------

TEST_F(RecontPeriodoFixture_PRL, PrimeiroItemDeCadaLancamento) {
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 10, '2024-03-02')");
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 11, '2024-03-03')");
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 12, '2024-04-03')");
  for (auto [k, o] : std::vector<std::pair<int, int>>{{10, 1}, {10, 2}, {10, 3}, {11, 1}, {12, 1}})
    Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, " +
         std::to_string(k) + ", " + std::to_string(o) + ", 5102000, 10)");
  auto* p = TProcessoGravador_PRL::Cria(FDono.get());
  Configura(*p);
  SoTipos(false, true, false, false);
  p->GravaItens = true;
  p->Execute(FDono.get());
  // Validating pass, then generating pass, over the period's items only.
  const std::vector<std::pair<std::string, bool>> wPassagem{{"10.1", true}, {"10.2", false}, {"10.3", false},
                                                            {"11.1", true}};
  std::vector<std::pair<std::string, bool>> wEsperado = wPassagem;
  wEsperado.insert(wEsperado.end(), wPassagem.begin(), wPassagem.end());
  EXPECT_EQ(p->Itens, wEsperado);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo concluido com sucesso!"});
  EXPECT_FALSE(p->GetAbortouTipo());
}

TEST_F(RecontPeriodoFixture_PRL, TipoAbortadoNaoGravaESemMensagemDeSucesso) {
  // An incoming entry whose validation finds a problem, and an exit of the period: both with an
  // old posting.
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDDATAENTRADAENT) VALUES (1, 10, '2024-03-05')");
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
       "VALUES (1, 10, 1, 1102000, 100)");
  Postagem(101, "01.001.000000002.A00000111", "TOL_OKA_EMP_TMOVENT", "BDCHAVEENT", 10);
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 20, '2024-03-05')");
  Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
       "VALUES (1, 20, 1, 5102000, 100)");
  Postagem(201, "01.001.000000002.A00000111", "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", 20);

  auto* p = TProcessoGravador_PRL::Cria(FDono.get());
  Configura(*p);
  SoTipos(true, true, false, false);
  p->GravaItens = true;
  p->AoGerar = [&](TLancamentoItemPadraoMGR& i) {
    if (i.GetValidarLancamento() && i.InheritsFrom("TLancamentoItemEntradaMGR"))
      FLista->Add_Informativo("Conta não configurada.");
  };
  p->Execute(FDono.get());
  EXPECT_TRUE(p->GetAbortouTipo());
  // The list, then the entries' abort; the exits ran last and succeeded, yet no success message.
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo foi abortado porque há inconsistências nas entradas!"});
  EXPECT_EQ(FDialogos.ListasMostradas().size(), 1u);
  // The entries were not generated again nor touched; the exits were written (the old link went).
  EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"10.1", true}, {"20.1", true}, {"20.1", true}}), p->Itens);
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TMOVENT"), (std::set<int>{101}));
  EXPECT_TRUE(Chaves("select BDCHAVE from TOL_OKA_EMP_TMOVSAI").empty());
}

TEST_F(RecontPeriodoFixture_PRL, PeriodoBloqueadoPulaOTipoEmSilencio) {
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO) VALUES (1, 20, '2024-03-05')");
  Postagem(201, "01.001.000000002.A00000111", "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", 20);
  Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
       "VALUES (1, 1, 3, 'frLancamentoSaida', '2024-03-10', '2024-03-12')");
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  Configura(*p);
  SoTipos(false, true, false, false);
  p->Execute(FDono.get());
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TMOVSAI"), (std::set<int>{201}));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo concluido com sucesso!"});
}

TEST_F(RecontPeriodoFixture_PRL, ExigeListaEmpresaPeriodoEFamilia) {
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  EXPECT_THROW(p->Execute(FDono.get()), Exception);
  Configura(*p);
  FFim->SetData(EncodeDate(2024, 2, 1));
  EXPECT_THROW(p->Execute(FDono.get()), Exception);
  FFim->SetData(EncodeDate(2024, 3, 31));
  FEscolhas.Pis = FEscolhas.Cofins = FEscolhas.ICMS = FEscolhas.IPI = FEscolhas.ISS = FEscolhas.DadosLan = false;
  SoTipos(false, true, false, false);
  EXPECT_THROW(p->Execute(FDono.get()), Exception);
  EXPECT_TRUE(Mensagens().empty());
  // Inicializa drops what the caller handed.
  p->Inicializa();
  EXPECT_EQ(p->GetInconsistencia(), nullptr);
  EXPECT_EQ(p->GetCodEmpresaEdit(), nullptr);
  EXPECT_TRUE(p->GetRecontabilizando());
}

TEST_F(RecontPeriodoFixture_PRL, SaidasGeradasPeloGerenteDeItensSubstituemAsAntigasUmaVezSo) {
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 5)");
  Exec("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "VALUES (5, 0, 0, 0)");
  Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (1, 202401, 3, 4)");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (5102000, 'TRUE')");
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
       "BDCLASSIFBUSCA) VALUES (1, 5, 'NATVLAN(5102000)', 101, 201, '03.001.000000002.000000001.A00000111')");
  Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDDATAEMISSAO, BDCODSITNF, BDNUMDOCINI) "
       "VALUES (1, 20, '2024-03-05', 0, '55')");
  Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
       "VALUES (1, 20, 1, 5102000, 100)");
  Postagem(201, "01.001.000000002.A00000111", "TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", 20);
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  Configura(*p);
  SoTipos(false, true, false, false);
  p->Execute(FDono.get());
  for (const auto& i : FLista->Itens()) ADD_FAILURE() << i.FMensagem;
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo concluido com sucesso!"});
  // The old posting and its link went; the item's value was posted again on its accounts.
  const auto w = FBanco.Conexao().ConsultaSQL(
      "select l.BDDEBITO, l.BDCREDITO, l.BDVALOR, t.BDCHAVESAI, t.BDORDEM from QNAB_EMPRESAS_TLAN l join "
      "TOL_OKA_EMP_TMOVSAI t on (t.BDCODEMP = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)");
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0][0].AsInt64(), 101);
  EXPECT_EQ(w[0][1].AsInt64(), 201);
  EXPECT_EQ(w[0][2].AsCurrency().ToFixed(2, '.'), "100.00");
  EXPECT_EQ(w[0][3].AsInt64(), 20);
  EXPECT_EQ(Chaves("select BDCHAVE from QNAB_EMPRESAS_TLAN where BDCHAVE = 201"), std::set<int>{});
  // The new posting carries its classification: a second run replaces it instead of adding one.
  const std::string wUpd = "select BDCLASSIFBUSCA from TOL_UPDATE_CONTA";
  ASSERT_EQ(FBanco.Conexao().ConsultaSQL(wUpd).size(), 1u);
  EXPECT_EQ(FBanco.Conexao().ValorSQL(wUpd).AsStringDef(), "03.001.000000002.000000001.A00000111");
  p->Execute(FDono.get());
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDCHAVE from QNAB_EMPRESAS_TLAN").size(), 1u);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL("select BDCHAVE from TOL_OKA_EMP_TMOVSAI").size(), 1u);
  EXPECT_EQ(FBanco.Conexao().ConsultaSQL(wUpd).size(), 1u);
  // A family not chosen keeps its postings: only ICMS chosen, the value's posting stays and is not
  // posted again.
  FEscolhas.Pis = FEscolhas.Cofins = FEscolhas.IPI = FEscolhas.ISS = FEscolhas.DadosLan = false;
  const auto wAntes = Chaves("select BDCHAVE from QNAB_EMPRESAS_TLAN");
  p->Execute(FDono.get());
  EXPECT_EQ(Chaves("select BDCHAVE from QNAB_EMPRESAS_TLAN"), wAntes);
}

// Postings made set-wise (the bulk path, which writes no posting through the engine) and an account
// configuration without search classification, as in a database older than the column: a period
// re-accounting replaces them, the SCP company's in its books too, and a second run leaves one set.
TEST_F(RecontPeriodoFixture_PRL, LancamentosEmConjuntoESemClassificacaoSaoSubstituidosUmaVezSo) {
  TAmbiente::SetReferenciaAtual(202403);
  Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (9, 'SCP')");
  Exec("INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) VALUES (1, 4, 202401, 9)");
  Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (1, 202401, 3, 7)");
  Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (9, 202401, 33, 77)");
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 12)");
  Exec("INSERT INTO TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS, BDTIPOINTPIS, BDTIPOINTCOFINS) "
       "VALUES (12, 0, 0, 0)");
  Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102, 'TRUE')");
  Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "VALUES (1, 12, 'NATVLAN(1102)', 101, 202)");
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO, BDDATAENTRADAENT, BDDATAEMISSAO, "
       "BDCODSITNF) VALUES (1, 10, '10', 0, '2024-03-05', '2024-03-04', 0)");
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, 10, 1, 1102, "
       "100)");
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP, BDREFSOC) "
       "VALUES (1, 10, 2, 1102, 30, 4, 202401)");
  // Posted set-wise, as the item re-accounting of stored entries does.
  Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, 10)");
  {
    const int wSessao = 83;
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), wSessao, FEmpresa);
    TInconsistencias_KVT wIncon(nullptr);
    TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), wSessao, FEmpresa, &wIncon, 0, true);
    for (const auto& i : wIncon.Itens()) ADD_FAILURE() << i.FMensagem;
    std::vector<std::string> p;
    TContabilizacaoTemp::ExecutaContabilizacaoTemp(p, "ENT", FDono.get(), wSessao, FEmpresa);
    for (auto x : p) {
      while (!x.empty() && (x.back() == ' ' || x.back() == ';')) x.pop_back();
      if (x != "COMMIT WORK") Exec(x);
    }
  }
  auto Livro = [&](int prEmp) {
    const auto l = FBanco.Conexao().ConsultaSQL("select count(*), coalesce(sum(BDVALOR), 0) from QNAB_EMPRESAS_TLAN "
                                                "where BDCODEMP = " + std::to_string(prEmp));
    return l[0][0].AsStringDef() + " / " + l[0][1].AsCurrency().ToFixed(2, '.');
  };
  ASSERT_EQ(Livro(1), "1 / 100.00");
  ASSERT_EQ(Livro(9), "1 / 30.00");
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  Configura(*p);
  SoTipos(true, false, false, false);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    p->Execute(FDono.get());
    for (const auto& i : FLista->Itens()) ADD_FAILURE() << i.FMensagem;
    // One set: the old postings, the SCP's in the SCP's books too, are gone (the item replay posts
    // the SCP item in the company's own books).
    const auto l = FBanco.Conexao().ConsultaSQL("select count(*), sum(BDVALOR) from QNAB_EMPRESAS_TLAN");
    EXPECT_EQ(l[0][0].AsInt64(), 2);
    EXPECT_EQ(l[0][1].AsCurrency().ToFixed(2, '.'), "130.00");
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDVALOR = 100 and BDCODEMP = 1")
                  .AsInt64(),
              1);
    // Each posting has its link naming its books and its account-update row; no link is left without
    // its posting.
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVENT t join QNAB_EMPRESAS_TLAN l on "
                                        "(l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = "
                                        "t.BDCHAVE) join TOL_UPDATE_CONTA u on (u.BDCODEMP = l.BDCODEMP and "
                                        "u.BDCHAVELAN = l.BDCHAVE)").AsInt64(),
              2);
    EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TOL_OKA_EMP_TMOVENT").AsInt64(), 2);
  }
  TAmbiente::SetReferenciaAtual(0);
}

TEST_F(RecontPeriodoFixture_PRL, PeriodoSemLancamentosPassaPelasTresEspecies) {
  // Outside the period: nothing replayed, nothing deleted, the kinds still written (nothing).
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDDATAEMISSAO) VALUES (1, 30, 0, '2024-04-05')");
  Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) "
       "VALUES (1, 30, 1, 5933000, 100)");
  Postagem(301, "01.001.000000002.A00000148", "TOL_OKA_EMP_TMOVSER", "BDCHAVESER", 30);
  auto* p = TProcessoRecontabilizacaoLancamento::CreateMgr(FDono.get());
  Configura(*p);
  SoTipos(true, true, true, false);
  p->Execute(FDono.get());
  EXPECT_EQ(FLista->Count(), 0);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo concluido com sucesso!"});
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TMOVSER"), (std::set<int>{301}));
  // In the period, with the participant and the service date: the service item is replayed.
  Exec("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (8, 'Prestador', '12.345.678/0001-90')");
  Exec("UPDATE OKA_EMP_TMOVSER SET BDDATAEMISSAO = '2024-03-05', BDCODTER = 8 WHERE BDCHAVE = 30");
  EXPECT_NO_THROW(p->Execute(FDono.get()));
}

// ---- Redução Z ----------------------------------------------------------------------------

class RecontPeriodoRedZ_PRL : public RecontPeriodoFixture_PRL {
protected:
  void SetUp() override {
    RecontPeriodoFixture_PRL::SetUp();
    SoTipos(false, false, false, true);
    Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDESPECIE, BDSERIE) VALUES (1, 1, 7, 'ECF', 'A')");
  }
  // A reading with gross sale, ICMS discount and ST.
  void Leitura(int prChave, const std::string& prData, const std::string& prBruta, const std::string& prDesc = "0",
               const std::string& prST = "0") {
    Exec("INSERT INTO OKA_EMP_TREDZ (BDCODEMP, BDCHAVE, BDORDEMMAQ, BDDATAREDZ, BDVALVENBRU, BDVALDESCICMS, BDSTICMS, "
         "BDNUMCUPINI, BDNUMCUPFIN, BDPOSCRZ) VALUES (1, " + std::to_string(prChave) + ", 1, '" + prData + "', " +
         prBruta + ", " + prDesc + ", " + prST + ", 100, 200, 33)");
  }
  void Linha(int prChave, int prOrdem, int prNat, const std::string& prValor) {
    Exec("INSERT INTO OKA_EMP_TREDZVARCFOP (BDCODEMP, BDCHAVE, BDORDEMVARCFOP, BDCODNAT, BDCONDPGTO, BDVLRCONTAB) "
         "VALUES (1, " + std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", " + std::to_string(prNat) +
         ", 0, " + prValor + ")");
  }
  void Vinculo(int prLan, int prLeitura) {
    Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, " + std::to_string(prLan) + ", 1)");
    Exec("INSERT INTO TOL_OKA_EMP_TREDZVARCFOP (BDCHAVECFOP, BDCODEMP, BDCHAVE) VALUES (" + std::to_string(prLeitura) +
         ", 1, " + std::to_string(prLan) + ")");
  }
  // Groups posted (not validated) as "key:nature:discount".
  static std::vector<std::string> Postados(const TProcessoGravador_PRL& p) {
    std::vector<std::string> w;
    for (const auto& [v, g] : p.RedZ.Grupos)
      if (!v) w.push_back(std::to_string(g.Chave) + ":" + std::to_string(g.CodNat) + ":" + g.DescontoRedz.ToFixed(2, '.'));
    return w;
  }
};

TEST_F(RecontPeriodoRedZ_PRL, GruposDescontoERegraDeContabilizacao) {
  Leitura(1, "2024-03-02", "100", "7");  // two natures: the discount with the first group only
  Linha(1, 1, 5102000, "60");
  Linha(1, 2, 5405000, "40");
  Linha(1, 3, 5102000, "5");
  Leitura(2, "2024-03-03", "30", "0", "30");  // net 0 (the ST is deducted) with ST: accounted
  Linha(2, 1, 5405000, "30");
  Leitura(3, "2024-03-04", "0", "5");  // net -5: skipped
  Linha(3, 1, 5102000, "1");
  Leitura(4, "2024-03-05", "0");  // net 0, no ST, no non-incidence: skipped
  Linha(4, 1, 5102000, "1");
  Leitura(5, "2024-04-01", "100");  // outside the period
  Linha(5, 1, 5102000, "100");
  Vinculo(901, 1);
  Vinculo(902, 5);

  auto* p = TProcessoGravador_PRL::Cria(FDono.get());
  Configura(*p);
  p->Execute(FDono.get());
  EXPECT_EQ(Postados(*p), (std::vector<std::string>{"1:5102000:7.00", "1:5405000:0.00", "2:5405000:0.00"}));
  ASSERT_EQ(p->RedZ.Grupos.size(), 6u);  // the same three validated first
  const TGrupoRecontabilizacaoRedZ& g = p->RedZ.Grupos[3].second;
  EXPECT_EQ(g.VlrContab.ToFixed(2, '.'), "65.00");  // the nature's lines summed
  EXPECT_EQ(g.OrdemVarCFOP, 1);
  EXPECT_EQ(g.NECF, 7);
  EXPECT_EQ(g.CFIni, 100);
  EXPECT_EQ(g.CFFim, 200);
  EXPECT_EQ(g.REZD, 33);
  EXPECT_EQ(g.Especie, "ECF");
  EXPECT_EQ(g.DataRedZ.Value, EncodeDate(2024, 3, 2).Value);
  EXPECT_EQ(p->RedZ.Empresa, 1);
  // Written once; the links of the period's readings went, the other reading's stayed.
  ASSERT_EQ(p->RedZ.Contabilizacoes.size(), 1u);
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TREDZVARCFOP"), (std::set<int>{902}));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Processo concluido com sucesso!"});
}

TEST_F(RecontPeriodoRedZ_PRL, LeituraSemLinhasComVendaBloqueiaOTipo) {
  Leitura(1, "2024-03-02", "100");
  Leitura(2, "2024-03-03", "50");
  Linha(2, 1, 5102000, "50");
  Vinculo(901, 2);
  auto* p = TProcessoGravador_PRL::Cria(FDono.get());
  Configura(*p);
  p->Execute(FDono.get());
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem,
            "Chave 1 sem lançamento de varias cfops, por isso não será contabilizado, ajuste essa chave antes!");
  EXPECT_TRUE(p->RedZ.Contabilizacoes.empty());
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TREDZVARCFOP"), (std::set<int>{901}));
  EXPECT_EQ(Mensagens(),
            std::vector<std::string>{"Processo foi abortado porque há inconsistências nos lançamentos de redução Z!"});
  EXPECT_TRUE(p->GetAbortouTipo());
}

TEST_F(RecontPeriodoRedZ_PRL, FiltroReescritoRegeneraEApagaAsMesmasLeituras) {
  Leitura(1, "2024-03-02", "100");
  Linha(1, 1, 5102000, "100");
  Leitura(2, "2024-03-03", "100");
  Linha(2, 1, 5405000, "100");
  Vinculo(901, 1);
  Vinculo(902, 2);
  auto* p = TProcessoGravador_PRL::Cria(FDono.get());
  Configura(*p);
  TTextoSQL w("WHERE c470.BDCODNAT = ");
  w << 5102000;
  p->SetWhere(w);
  p->Execute(FDono.get());
  EXPECT_EQ(p->GetWhere().Texto(), "WHERE varcfop.BDCODNAT = 5102000");
  EXPECT_EQ(Postados(*p), (std::vector<std::string>{"1:5102000:0.00"}));
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TREDZVARCFOP"), (std::set<int>{902}));
}

TEST_F(RecontPeriodoRedZ_PRL, DonoPlanoTrocaIgnoraBloqueioEMensagemFinal) {
  Leitura(1, "2024-03-02", "100");
  Linha(1, 1, 5102000, "100");
  Leitura(2, "2024-03-03", "100");
  Linha(2, 1, 5102000, "100");
  Vinculo(901, 1);
  Vinculo(902, 2);
  Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDPROCESSO, BDDATAINI, BDDATAFIM) "
       "VALUES (1, 1, 3, 'frLancamentoReducaoZ', '2024-03-01', '2024-03-31')");
  // A period owner: the lock skips the kind.
  {
    auto* p = TProcessoGravador_PRL::Cria(FDono.get());
    Configura(*p);
    p->Execute(FDono.get());
    EXPECT_TRUE(p->RedZ.Grupos.empty());
  }
  // The exchange plan's owner: no lock check, only the listed readings, no final message.
  TDonoPeloNome_PRL wPlano(cClassePlanoTrocaLancamentos);
  auto* p = TProcessoGravador_PRL::Cria(&wPlano);
  Configura(*p);
  p->SetRecontabilizando(false);
  Exec("INSERT INTO TMP_OKA_EMP_TPLANOTROCATEMP (BDCODEMP, BDCHAVE) VALUES (1, 2)");
  const size_t wAntes = Mensagens().size();
  p->Execute(FDono.get());
  EXPECT_EQ(Postados(*p), (std::vector<std::string>{"2:5102000:0.00"}));
  EXPECT_EQ(Chaves("select BDCHAVE from TOL_OKA_EMP_TREDZVARCFOP"), (std::set<int>{901}));
  EXPECT_EQ(Mensagens().size(), wAntes);
}

}  // namespace

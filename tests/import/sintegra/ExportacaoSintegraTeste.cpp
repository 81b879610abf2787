#include "import/sintegra/ExportacaoSintegraTeste.h"

#include "import/sintegra/uDaoSQLSintegra.h"
#include "core/uUfDBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

void TExportacaoSintegraComLinhas::GetRegistrosArquivo(bool prArquivoUnico) {
  if (FConstroi) {
    TExportacaoSintegraMGR::GetRegistrosArquivo(prArquivoUnico);
    return;
  }
  std::string wSigla;
  if (!prArquivoUnico) wSigla = GetRegistros()->GetDaoSQL()->GetEstadoDAO()->CampoTexto("BDSIGLAUF");
  if (FMonta) FMonta(*GetRegistros(), wSigla);
}

void TExportacaoSintegraTeste::SetUp() {
  std::filesystem::remove_all(FPasta);
  std::filesystem::create_directories(FPasta);
  FRespondedorAntes = SetRespondedorDialogo(&FDialogos);
  for (const char* s : {"update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (42, 'SC', 'Santa Catarina') "
                        "matching (BDCODUF)",
                        "update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (41, 'PR', 'Paraná') "
                        "matching (BDCODUF)",
                        "update or insert into TUF (BDCODUF, BDSIGLAUF, BDNOMEUF) values (35, 'SP', 'São Paulo') "
                        "matching (BDCODUF)",
                        "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4209102, 'Joinville', 42) "
                        "matching (BDCODCID)",
                        "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4106902, 'Curitiba', 41) "
                        "matching (BDCODCID)",
                        "update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 35) "
                        "matching (BDCODCID)"})
    Exec(s);
}

void TExportacaoSintegraTeste::TearDown() {
  SetRespondedorDialogo(FRespondedorAntes);
  std::error_code e;
  std::filesystem::remove_all(FPasta, e);
}

void TExportacaoSintegraTeste::RegistraEmpresa12() {
  Exec("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDDDDCONT, BDFONECONT) "
       "values (3, 'Contabilidade Ação Ltda', 47, '99988-7766')");
  Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDNOMREDUZEMP, BDCNPJEMP, BDIEEMP, BDCODCID, BDCODUF, BDLOGREMP, "
       "BDENDEMP, BDNUMEMP, BDCOMPLEMP, BDBAIEMP, BDCEPEMP, BDDDDFAXEMP, BDFAXEMP, BDCODCONTYK) values (12, "
       "'Comércio D''Ávila Ação', 'DAvila', '11.222.333/0001-81', '254.123.456', 4209102, 42, 'Rua', "
       "'das Palmeiras', 'nº 1234-A', 'Sala 2', 'Centro', '8922-100', 47, '3433-2211', 3)");
  Exec("insert into EMPRESAS_TSOC (BDCODEMP, BDCODSOC, BDCGCCEISOC) values (12, 1, '123.456.789-09')");
  Exec("insert into EMPRESAS_TSOC_REF (BDCODEMP, BDCODSOC, BDREFSOC, BDNOMSOC, BDRESPONSAVELSOC, BDDDDSOC, "
       "BDTELRESSOC) values (12, 1, 202001, 'Maria Sócia', 'TRUE', 47, '3422-1100')");
}

void TExportacaoSintegraTeste::RegistraParticipante(int prCodTer, int prCodUF) {
  const int wCid = prCodUF == 42 ? 4209102 : prCodUF == 41 ? 4106902 : prCodUF == 35 ? 3550308 : prCodUF * 100000;
  TTextoSQL t("update or insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (");
  t << prCodTer << ", 'Participante', '22.333.444/0001-" << (10 + prCodTer % 80) << "', 'ISENTO', " << wCid
    << ") matching (BDCODTER)";
  Exec(t.Texto());
}

void TExportacaoSintegraTeste::Exporta(const std::vector<int>& prEmpresas, TDateTime prIni, TDateTime prFim,
                                       const TOpcoesExportacaoSintegra& prOpcoes,
                                       std::function<void(TRegistros&, const std::string&)> prMonta, bool prConfere,
                                       bool prConstroi) {
  TComponent wTela(nullptr);
  auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
  wEmp->SetMultiplaSelecao(true);
  wEmp->SetSelecionados(prEmpresas);
  auto* wPasta = new TEdit(&wTela);
  wPasta->SetText(FPasta.string());
  auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
  wIni->SetData(prIni);
  auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
  wFim->SetData(prFim);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  auto* wExp = TDAOFactory::CriaDAO<TExportacaoSintegraComLinhas>(&wTela, "dmKVTConsulta", "tbTExporta", "TSQL", 0,
                                                                  tpTable, "");
  wExp->FMonta = std::move(prMonta);
  wExp->FConstroi = prConstroi;
  wExp->SetCodEmp(wEmp);
  wExp->SetArquivo(wPasta);
  wExp->SetDataIni(wIni);
  wExp->SetDataFim(wFim);
  wExp->SetInconsistencia(wLista);
  wExp->SetOpcoes(prOpcoes);
  wExp->Execute();
  FMensagens.clear();
  for (const TItemInconsistencia& i : wLista->Itens()) FMensagens.push_back(i.FMensagem);
  FGravados = wExp->GetArquivosGravados();
  FNaoGravados = wExp->GetArquivosNaoGravados();
  FSucesso = wExp->GetSucesso();
  if (prConfere) {
    for (const auto& a : FGravados) EXPECT_EQ(teste::ProblemasEstruturaSintegra(Bytes(a)), std::vector<std::string>{}) << a;
  }
}

std::string TExportacaoSintegraTeste::Bytes(const std::string& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> TExportacaoSintegraTeste::Dialogos() const {
  std::vector<std::string> w;
  for (const auto& d : FDialogos.Dialogos()) w.push_back(d.FMensagem);
  return w;
}

std::string TExportacaoSintegraTeste::LinhaDe(const std::string& prTipo, int prN) {
  std::string w = prTipo + std::string(28, '0') + std::to_string(100000000 + prN).substr(1);
  return w + std::string(126 - w.size(), ' ');
}

}  // namespace escrita

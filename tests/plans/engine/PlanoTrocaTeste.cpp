#include "PlanoTrocaTeste.h"

#include <fstream>

#include <unistd.h>

#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "support/CenarioLivros.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace teste {

void GravaLinhaPlano(TComponent& prDono, int prPlano, int prChave, const std::string& prSerie,
                     const TAjustePlano& prAjuste, bool prConta) {
  auto* m = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(&prDono, true, false);
  m->CommandText("select * from OKA_BASE_TPLANOACOESTROCA where 1 = 0");
  m->Append();
  m->SetCODPLATROCA(prPlano);
  m->SetCHAVE(prChave);
  m->SetTIPOLAN(tltAmbos);
  if (!prSerie.empty()) m->SetSERIE(prSerie);
  if (prAjuste) prAjuste(*m);
  if (prConta) m->AtualizaQtdFiltro();
  m->Post();
}

void ColunaPlano(TOKA_BASE_TPLANOACOESTROCAMGR& prLinha, const char* prColuna, const Variant& prValor) {
  prLinha.FieldByName(prColuna).SetAsVariant(prValor);
}

void GravaBaseComposta(TComponent& prDono, int prPlano, int prChave, TImpostoTroca prImposto, bool prSoma,
                       const std::vector<const char*>& prColunas) {
  TDAOFactory* d = prSoma ? static_cast<TDAOFactory*>(TOKA_BASE_TSOMABCMGR::CreateMgr(&prDono, true, false))
                          : static_cast<TDAOFactory*>(TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(&prDono, true, false));
  d->CommandText(prSoma ? "select * from OKA_BASE_TSOMABC where 1 = 0" : "select * from OKA_BASE_TSUBTRACAOBC where 1 = 0");
  d->Append();
  d->FieldByName("BDCODPLATROCA").SetAsInteger(prPlano);
  d->FieldByName("BDCHAVE").SetAsInteger(prChave);
  d->FieldByName("BDCODTPIMP").SetAsInteger(prImposto);
  for (const char* c : prColunas) d->FieldByName(c).SetAsString("TRUE");
  d->Post();
}

TTelaPlanoPeriodo::TTelaPlanoPeriodo(int prPlano) {
  Empresa.SetValor(TCenarioLivros::cEmpresa);
  Plano.SetValor(prPlano);
  DataIni.SetData(EncodeDate(2024, 3, 1));
  DataFim.SetData(EncodeDate(2024, 3, 31));
}

void TTelaPlanoPeriodo::MarcaCaixasPadrao() {
  for (TCheckBox_Padrao_KVT* c : {&Lancamento, &IPI, &PIS, &Cofins, &ISS}) c->SetChecked(true);
}

std::string TTelaPlanoPeriodo::Consulta(TTipoLancTroca prTipo) {
  TComponent d(nullptr);
  switch (prTipo) {
    case tltSaidas: {
      auto* m = TLancamentoSaidaMGR::CreateMgr(&d, false, false);
      TTextoSQL w("where sai.BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsultaSaida(w);
      return m->GetCommandText();
    }
    case tltServicos:
    case tltServEmi:
    case tltServRec: {
      auto* m = TLancamentoServicoMGR::CreateMgr(&d, false, false);
      TTextoSQL w("where ser.BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsultaServico(w);
      return m->GetCommandText();
    }
    case tltRedZ: {
      auto* m = TOKA_EMP_TREDZMGR::CreateMGR(&d, false, false, false);
      TTextoSQL w("where BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsulta(w);
      return m->GetCommandText();
    }
    default: {
      auto* m = TLancamentoEntradaMGR::CreateMgr(&d, false, false);
      TTextoSQL w("where ENT.BDCODEMP = ");
      w << TCenarioLivros::cEmpresa;
      m->GetConsultaEntrada(w);
      return m->GetCommandText();
    }
  }
}

void TTelaPlanoPeriodo::Liga(TPlanoTrocaLancamentosMGR& r, TTipoLancTroca prTipo) {
  r.EditCodEmp = &Empresa;
  r.EditCodPlanoTroca = &Plano;
  r.EditChave = &Chave;
  r.EditDataInicial = &DataIni;
  r.EditDataFinal = &DataFim;
  r.TipoTrocaLancTroca = prTipo;
  r.SqlConsultaOriginal = Consulta(prTipo);
  r.Inconsistencias = &Inconsistencias;
  r.ListaDocumentos = &Documentos;
  r.edChaveInicial = &ChaveIni;
  r.edChaveFinal = &ChaveFim;
  r.edNumDocIni = &DocIni;
  r.edNumDocFim = &DocFim;
  r.cbPagamento = &Pagamento;
  r.edCodTer = &Participante;
  r.edCodNat = &Natureza;
  r.edVlrIgualA = &VlrIgual;
  r.edVlrMenorQue = &VlrMenor;
  r.edVlrMaiorQue = &VlrMaior;
  r.EditEquipamentoSAT = &SAT;
  r.EditckLancamento = &Lancamento;
  r.EditckICMS = &ICMS;
  r.EditckICMSST = &ICMSST;
  r.EditckIPI = &IPI;
  r.EditckPIS = &PIS;
  r.EditckCofins = &Cofins;
  r.EditckISS = &ISS;
  r.EditckSpedC195C197 = &C195;
  r.EditckRetIRRF = &RetIRRF;
  r.EditckRetISS = &RetISS;
  r.EditckRETGERAL = &RetGeral;
}

TPastasLogPlano::TPastasLogPlano(const std::string& prNome) {
  namespace fs = std::filesystem;
  FPrograma = escrita::teste::PastaDoProcesso() / (prNome + "_prog");
  FDados = escrita::teste::PastaDoProcesso() / (prNome + "_dados");
  fs::remove_all(FPrograma);
  fs::remove_all(FDados);
  fs::create_directories(FPrograma);
  TAmbiente::SetPastaPrograma(FPrograma.string());
  TAmbiente::SetPastaDados(FDados.string());
  std::ofstream(FPrograma / "AtivaLogPlano.kvt") << "";
}

TPastasLogPlano::~TPastasLogPlano() {
  TAmbiente::SetPastaPrograma("");
  TAmbiente::SetPastaDados("");
  std::error_code e;
  std::filesystem::remove_all(FPrograma, e);
  std::filesystem::remove_all(FDados, e);
}

std::vector<std::string> LinhasLogPlano(const TOKA_BASE_TPLANOACOESTROCAMGR& prPlano) {
  std::vector<std::string> w;
  if (const TStringListWriter* l = prPlano.GetChavesAplicadasPlanoTroca())
    for (int i = 0; i < l->Count(); ++i) w.push_back(Win1252ToUtf8(l->Strings(i)));
  return w;
}

void NovaNaturezaPlano(TComponent& prDono, int prCodigo) {
  auto* n = TNaturezaOperacaoMGR::CreateMGR(&prDono, true);
  n->CommandText("select * from OKA_BASE_TNATOP where 1 = 0");
  n->Append();
  n->SetCODNAT(prCodigo);
  n->SetTIPONAT(1);
  n->SetCLASSIFICACAO(TNaturezaOperacao::GetMascaraNatureza(prCodigo, false));
  n->SetNOMENAT("Natureza " + std::to_string(prCodigo));
  n->Post();
}

void NovoNCMPlano(TComponent& prDono, int prCodigo, const std::string& prClassificacao) {
  auto* n = TNCMMGR::CreateMgr(&prDono, true);
  n->CommandText("select * from TNCM where 1 = 0");
  n->Append();
  n->SetNCMPROD(prCodigo);
  n->SetCLASSIFICACAO(prClassificacao);
  n->Post();
}

void NovoParticipantePlano(TComponent& prDono, int prCodigo, const std::string& prDoc, const std::string& prIE,
                           bool prInativo) {
  auto* t = TTERCEIROMGR::CreateMgr(&prDono, true);
  t->CommandText("select * from TTERCEIRO where 1 = 0");
  t->Append();
  t->SetCODTER(prCodigo);
  t->SetNOMETER("Participante " + std::to_string(prCodigo));
  t->SetCGCTER(prDoc);
  if (!prIE.empty()) t->FieldByName("BDIETER").SetAsString(prIE);
  if (prInativo) t->FieldByName("BDINATIVO").SetAsString("TRUE");
  t->Post();
}

}  // namespace teste
}  // namespace escrita

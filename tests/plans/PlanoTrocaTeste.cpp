#include "PlanoTrocaTeste.h"

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/uPlanoTrocaLancamentosDBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "plans/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "platform/kvt/dao/DAOFactory.h"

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

TTelaPlanoPeriodo::TTelaPlanoPeriodo(int prEmpresa, int prPlano) : FEmpresa(prEmpresa) {
  Empresa.SetValor(prEmpresa);
  Plano.SetValor(prPlano);
  DataIni.SetData(EncodeDate(2024, 3, 1));
  DataFim.SetData(EncodeDate(2024, 3, 31));
}

void TTelaPlanoPeriodo::Liga(TPlanoTrocaLancamentosMGR& r, TTipoLancTroca prTipo) {
  r.EditCodEmp = &Empresa;
  r.EditCodPlanoTroca = &Plano;
  r.EditChave = &Chave;
  r.EditDataInicial = &DataIni;
  r.EditDataFinal = &DataFim;
  r.TipoTrocaLancTroca = prTipo;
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
  TComponent d(nullptr);
  if (prTipo == tltEntradas) {
    auto* m = TLancamentoEntradaMGR::CreateMgr(&d, false, false);
    TTextoSQL w("where ENT.BDCODEMP = ");
    w << FEmpresa;
    m->GetConsultaEntrada(w);
    r.SqlConsultaOriginal = m->GetCommandText();
  } else if (prTipo == tltSaidas) {
    auto* m = TLancamentoSaidaMGR::CreateMgr(&d, false, false);
    TTextoSQL w("where SAI.BDCODEMP = ");
    w << FEmpresa;
    m->GetConsultaSaida(w);
    r.SqlConsultaOriginal = m->GetCommandText();
  } else {
    auto* m = TLancamentoServicoMGR::CreateMgr(&d, false, false);
    TTextoSQL w("where ser.BDCODEMP = ");
    w << FEmpresa;
    m->GetConsultaServico(w);
    r.SqlConsultaOriginal = m->GetCommandText();
  }
}

}  // namespace teste
}  // namespace escrita

#pragma once
// TConsultaPulvoMGR: the list of the requests made to the document-capture service, for a host
// screen: one row per request (company, date and time processed, system, kind of scheduled
// process, status, the service's remark) in an in-memory dataset, and the screen's three filter
// combos filled from the service's own code tables. Nothing is written to the database.
//
// A service that cannot be reached is told as "stopped"; any other failure of a load by one
// message; the rows appended before a failure stay.

#include <memory>
#include <string>

#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TComboBox_Padrao_KVT;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEmpresasMGR;

// What the code lists and the combo items carry: a description, a code.
class TDescricaoPulvo : public TObject {
public:
  explicit TDescricaoPulvo(std::string prDescricao) : Descricao(std::move(prDescricao)) {}
  std::string Descricao;
};
class TCodigoPulvo : public TObject {
public:
  explicit TCodigoPulvo(int prCodigo) : Codigo(prCodigo) {}
  int Codigo;
};

class TConsultaPulvoMGR : public TDAOFactory {
  KVT_CLASS(TConsultaPulvoMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  ~TConsultaPulvoMGR() override;
  static TConsultaPulvoMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // Loads the list from the service. Without prErrosRecentes the combos are rebuilt and the
  // dataset emptied first; with it the combos keep their choice and the rows are appended.
  void CarregaDadosProcessos(bool prErrosRecentes);
  void CarregaListasInicial();
  // Each fills its list from the service's table while the list is empty.
  void CarregaListaStatus();
  void CarregaListaAgendamento();
  void CarregaListaSistema();
  // The system combo (systems 3-7, 9, 10, 13-16) and the status combo (statuses 1-6).
  void CarregaCombos();
  // The kinds of scheduled process of the system chosen.
  void AtualizaComboProcessos();

  // The screen's filters (borrowed; absent means no filter).
  void SetCodEmp(TEdit_Codigo_Search_KVT* prValor) { FCodEmp = prValor; }
  void SetDataIni(TEdit_Date_Padrao_KVT* prValor) { FDataIni = prValor; }
  void SetDataFim(TEdit_Date_Padrao_KVT* prValor) { FDataFim = prValor; }
  void SetTipoProcesso(TComboBox_Padrao_KVT* prValor) { FTipoProcesso = prValor; }
  void SetProcess(TComboBox_Padrao_KVT* prValor) { FProcesso = prValor; }
  void SetStatus(TComboBox_Padrao_KVT* prValor) { FStatus = prValor; }

  // Code (text) -> TDescricaoPulvo, sorted by the code as text; the last: system code (text) ->
  // TCodigoPulvo of a kind of that system, in the service's order.
  TStringList& ListaStatus() { return FListaStatus; }
  TStringList& ListaAgendamento() { return FListaAgendamento; }
  TStringList& ListaSistema() { return FListaSistema; }
  TStringList& ListaAgendamento_Sistema() { return FListaAgendamento_Sistema; }

  // The message of the last failed load ("" when it went well).
  const std::string& GetMensagemFalha() const { return FMensagemFalha; }

private:
  // The objects of a service table, in order (none when it answered nothing).
  void CarregaLista(const char* prTabela, TStringList& prLista, bool prVazia);
  void AdicionaItemCombo(TComboBox_Padrao_KVT* prCombo, const std::string& prTexto, int prCodigo);
  void LimpaCombo(TComboBox_Padrao_KVT* prCombo);
  static int CodigoEscolhido(const TComboBox_Padrao_KVT* prCombo);

  TEdit_Codigo_Search_KVT* FCodEmp = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  TComboBox_Padrao_KVT* FTipoProcesso = nullptr;
  TComboBox_Padrao_KVT* FProcesso = nullptr;
  TComboBox_Padrao_KVT* FStatus = nullptr;
  TStringList FListaStatus{true};
  TStringList FListaAgendamento{true};
  TStringList FListaSistema{true};
  TStringList FListaAgendamento_Sistema{true};
  // The objects of the combo items (the boxes do not own them).
  TStringList FItensCombos{true};
  TEmpresasMGR* FEmpresas = nullptr;
  std::string FMensagemFalha;
  // The client of the load under way (nullptr between loads).
  std::unique_ptr<TConfPulvoKVT> FConexao;
  std::unique_ptr<TMetodosPulvoKVTServiceClient> FCliente;
};

}  // namespace escrita

/*
 * Asks the Pulvo service for its process records and keeps them as rows of an in-memory dataset
 * that a screen can filter through borrowed combo boxes and edits. A load opens a client, fills
 * the code-to-description lists still empty, asks for the processes and turns each JSON object
 * into one row, its codes replaced by the descriptions of those lists. The lists must therefore be
 * filled before combos or rows are built. The client lives for one load, while the lists stay with
 * the manager.
 */
#include "import/nfe/uConsultaPulvoDBMGR.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

#include "platform/enlace/MetodosPulvoKVT.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"

namespace escrita {

namespace uConsultaPulvoDBMGR_ {

using json = nlohmann::json;

const char* const cMsgErro = "Erro ao enviar solicitação para o Pulvo. Verifique se o Pulvo está atualizado";

// The text of a key of a service object ("" when the object lacks it or holds null).
std::string Texto(const json& prObjeto, const char* prChave) {
  // The contains test has to come first: on a const json, operator[] with an absent key is
  // undefined behaviour.
  if (!prObjeto.is_object() || !prObjeto.contains(prChave)) return {};
  const json& v = prObjeto[prChave];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  // A number becomes its digits, so a code sent as 7 or as "7" gives the same text to look up.
  return v.dump();
}

// The array a service answer holds (empty when it holds none).
json Array(const std::string& prResposta) {
  // A blank reply counts as no records, not as an error.
  if (Trim(prResposta).empty()) return json::array();
  json j = json::parse(prResposta, nullptr, false);
  // With exceptions turned off, malformed text parses to a discarded value, which is no array
  // either; broken JSON and a lone object both raise here.
  if (!j.is_array()) throw Exception("Resposta inválida do serviço de captura de documentos.");
  return j;
}

// Adds an entry to a list that owns its objects; a sorted list that already has the code keeps
// its entry and the new object is freed.
void Adiciona(TStringList& prLista, const std::string& prCodigo, TObject* prObjeto) {
  const int i = prLista.AddObject(prCodigo, prObjeto);
  if (prLista.Objects(i) != prObjeto) delete prObjeto;
}

std::string Descricao(const TStringList& prLista, const std::string& prCodigo) {
  int i = -1;
  // Find searches by order, so it depends on the lists CreateMgr marks as sorted. An unknown code
  // gives "", which leaves the row's description blank.
  if (!prLista.Find(prCodigo, i)) return {};
  auto* d = dynamic_cast<const TDescricaoPulvo*>(prLista.Objects(i));
  return d ? d->Descricao : std::string();
}

// "hh:mm:ss" or "hh:mm"; raises EConvertError otherwise.
TDateTime LeHora(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  int h = -1, m = -1, s = 0;
  char wResto = 0;
  // The seconds keep their 0 when only two numbers are read. The trailing %c catches text after
  // the seconds: "10:30:15x" reads four values and is refused, "10:30:15" reads three.
  const int n = std::sscanf(t.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &wResto);
  if ((n != 2 && n != 3) || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
    throw EConvertError("'" + t + "' não é uma hora válida");
  return EncodeTime(h, m, s, 0);
}

bool CodigoEm(int prCodigo, std::initializer_list<int> prLista) {
  for (int c : prLista)
    if (c == prCodigo) return true;
  return false;
}

}  // namespace uConsultaPulvoDBMGR_

using namespace uConsultaPulvoDBMGR_;

TConsultaPulvoMGR* TConsultaPulvoMGR::CreateMgr(TComponent* prOwner) {
  auto* w = CriaDAO<TConsultaPulvoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpMemory, "");
  // FIRST 0 brings no rows; the casts only give the dataset its columns and types. The rows are
  // appended by CarregaDadosProcessos.
  w->CommandText(
      "SELECT FIRST 0 CAST(NULL AS INTEGER) BDCODEMP, CAST(NULL AS VARCHAR(100)) BDNOMEEMP, CAST(NULL AS DATE) BDDATA, "
      "CAST(NULL AS TIME) BDHORA, CAST(NULL AS TIMESTAMP) BDDATAHORA, CAST(NULL AS VARCHAR(22)) BDDATAPROC, "
      "CAST(NULL AS VARCHAR(100)) BDPROCESSO, CAST(NULL AS VARCHAR(100)) BDSTATUS, CAST(NULL AS VARCHAR(2000)) "
      "BDOBSERVACAO, CAST(NULL AS VARCHAR(100)) BDTIPOPROC FROM TEMPRESAS");
  // Descricao and Adiciona rely on this order. FListaAgendamento_Sistema is left out because one
  // system code repeats there, once for each schedule type linked to it.
  for (TStringList* l : {&w->FListaStatus, &w->FListaAgendamento, &w->FListaSistema}) l->SetSorted(true);
  return w;
}

// The combos must still exist here, or their pointers be null, since each one is emptied through
// its pointer.
TConsultaPulvoMGR::~TConsultaPulvoMGR() {
  // The combo items point at objects this manager frees.
  LimpaCombo(FTipoProcesso);
  LimpaCombo(FProcesso);
  LimpaCombo(FStatus);
}

bool TConsultaPulvoMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FEmpresas = nullptr;
  FCodEmp = nullptr;
  FDataIni = FDataFim = nullptr;
  FTipoProcesso = FProcesso = FStatus = nullptr;
  return true;
}

// Fetches a table only while its list is empty (prVazia), so later loads reuse it; a table that
// came back empty is asked for again.
void TConsultaPulvoMGR::CarregaLista(const char* prTabela, TStringList& prLista, bool prVazia) {
  if (!prVazia) return;
  // Outside a load the table is asked on a client of its own.
  std::unique_ptr<TConfPulvoKVT> wConexao;
  // Declared after wConexao, so it is destroyed before the connection it was created with.
  std::unique_ptr<TMetodosPulvoKVTServiceClient> wProprio;
  if (!FCliente) wProprio = TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(wConexao, this, true);
  TMetodosPulvoKVTServiceClient& c = FCliente ? *FCliente : *wProprio;
  const json a = Array(c.GetConteudoTabela(prTabela));
  const std::string wTabela = prTabela;
  for (const json& o : a) {
    if (wTabela == "TSTATUS") {
      Adiciona(prLista, Texto(o, "BDCODIGO"), new TDescricaoPulvo(Texto(o, "BDSTATUSDESC")));
    } else if (wTabela == "TSISTEMA") {
      Adiciona(prLista, Texto(o, "BDCODSIS"), new TDescricaoPulvo(Texto(o, "BDDESCRICAO")));
    } else {
      Adiciona(prLista, Texto(o, "BDCODTIPOAGEND"), new TDescricaoPulvo(Texto(o, "BDDESCRICAO")));
      // The same record also links system to schedule type: BDCODSIS 3 with BDCODTIPOAGEND 12 adds
      // "3" carrying the code 12. AtualizaComboProcessos reads these pairs.
      FListaAgendamento_Sistema.AddObject(Texto(o, "BDCODSIS"),
                                          new TCodigoPulvo(StrToIntDef(Texto(o, "BDCODTIPOAGEND"), -1)));
    }
  }
}

void TConsultaPulvoMGR::CarregaListaStatus() { CarregaLista("TSTATUS", FListaStatus, FListaStatus.Count() == 0); }

void TConsultaPulvoMGR::CarregaListaAgendamento() {
  CarregaLista("TTIPO_AGENDAMENTO", FListaAgendamento, FListaAgendamento.Count() == 0);
}

void TConsultaPulvoMGR::CarregaListaSistema() { CarregaLista("TSISTEMA", FListaSistema, FListaSistema.Count() == 0); }

void TConsultaPulvoMGR::CarregaListasInicial() {
  CarregaListaStatus();
  CarregaListaAgendamento();
  CarregaListaSistema();
}

void TConsultaPulvoMGR::LimpaCombo(TComboBox_Padrao_KVT* prCombo) {
  if (!prCombo) return;
  for (int i = 0; i < prCombo->Items()->Count(); ++i) {
    // Entries are matched by object address, so this loop has to run before Clear, which drops the
    // combo's pointers.
    const int j = FItensCombos.IndexOfObject(prCombo->Items()->Objects(i));
    if (j >= 0) FItensCombos.Delete(j);
  }
  prCombo->Clear();
}

void TConsultaPulvoMGR::AdicionaItemCombo(TComboBox_Padrao_KVT* prCombo, const std::string& prTexto, int prCodigo) {
  auto* o = new TCodigoPulvo(prCodigo);
  FItensCombos.AddObject(prTexto, o);
  prCombo->AddItem(prTexto, o);
}

// Gives 0 when there is no combo, no selection or no code object; the load passes that 0 on to the
// service as the filter.
int TConsultaPulvoMGR::CodigoEscolhido(const TComboBox_Padrao_KVT* prCombo) {
  if (!prCombo || prCombo->ItemIndex() < 0) return 0;
  auto* c = dynamic_cast<const TCodigoPulvo*>(prCombo->SelectedObject());
  return c ? c->Codigo : 0;
}

void TConsultaPulvoMGR::CarregaCombos() {
  LimpaCombo(FTipoProcesso);
  LimpaCombo(FStatus);
  if (FTipoProcesso)
    for (int i = 0; i < FListaSistema.Count(); ++i) {
      // A code that is not a number raises here, and the load reports it as a failure. The list is
      // sorted as text, so 10 is added before 3.
      const int wCodigo = StrToInt(FListaSistema.Strings(i));
      if (CodigoEm(wCodigo, {3, 4, 5, 6, 7, 9, 10, 13, 14, 15, 16}))
        AdicionaItemCombo(FTipoProcesso, Descricao(FListaSistema, FListaSistema.Strings(i)), wCodigo);
    }
  if (FStatus)
    for (int i = 0; i < FListaStatus.Count(); ++i) {
      const int wCodigo = StrToInt(FListaStatus.Strings(i));
      if (wCodigo >= 1 && wCodigo <= 6)
        AdicionaItemCombo(FStatus, Descricao(FListaStatus, FListaStatus.Strings(i)), wCodigo);
    }
}

void TConsultaPulvoMGR::AtualizaComboProcessos() {
  if (!FProcesso) return;
  LimpaCombo(FProcesso);
  if (!FTipoProcesso || FTipoProcesso->ItemIndex() < 0) return;
  const int wSistema = CodigoEscolhido(FTipoProcesso);
  for (int i = 0; i < FListaAgendamento_Sistema.Count(); ++i) {
    // An unreadable system code becomes -1 and does not match the chosen one.
    if (StrToIntDef(FListaAgendamento_Sistema.Strings(i), -1) != wSistema) continue;
    auto* k = dynamic_cast<const TCodigoPulvo*>(FListaAgendamento_Sistema.Objects(i));
    if (!k) continue;
    const std::string wKind = std::to_string(k->Codigo);
    int j = -1;
    // A link whose schedule type has no entry in FListaAgendamento is left out, as it would have
    // no text to show.
    if (FListaAgendamento.Find(wKind, j)) AdicionaItemCombo(FProcesso, Descricao(FListaAgendamento, wKind), k->Codigo);
  }
}

void TConsultaPulvoMGR::CarregaDadosProcessos(bool prErrosRecentes) {
  FMensagemFalha.clear();
  if (!FEmpresas) {
    FEmpresas = TEmpresasMGR::CreateMgr(this);
    FEmpresas->CommandText("SELECT BDCODEMP, BDNOMEMP FROM VW_TEMPRESAS_REF");
  }
  // The client of this load (a failure of the settings reaches the caller), freed at its end.
  FCliente = TConfMetodosRemotosPulvoKVT::CriaMetodosRemotosPulvoKVT(FConexao, this, true);
  // Frees the client, then its connection, however the load ends. CarregaLista takes a null
  // FCliente as the sign to open its own.
  struct TFecha {
    TConsultaPulvoMGR& M;
    ~TFecha() {
      M.FCliente.reset();
      M.FConexao.reset();
    }
  } wFecha{*this};
  try {
    CarregaListasInicial();
    if (!prErrosRecentes) {
      CarregaCombos();
      EmptyDataSetDao();
    }
    auto Data = [](TEdit_Date_Padrao_KVT* e) {
      // A missing edit or a date of 0 is sent as empty text.
      const int w = e ? e->GetAnoMesDia() : 0;
      return w > 0 ? std::to_string(w) : std::string();
    };
    const int wEmpresa = FCodEmp ? FCodEmp->GetCodigo() : 0;
    const json a = Array(FCliente->GetProcessosPulvo(prErrosRecentes, wEmpresa, Data(FDataIni), Data(FDataFim),
                                              CodigoEscolhido(FTipoProcesso), CodigoEscolhido(FProcesso),
                                              CodigoEscolhido(FStatus)));
    for (const json& o : a) {
      // Read whole before the row is appended: a bad date leaves no half row.
      const std::string wData = Trim(Texto(o, "BDDATAPROC"));
      const std::string wHora = Trim(Texto(o, "BDHORAPROC"));
      // Date and time count only together; with either one blank, the four date columns of the row
      // stay unset.
      const bool wComData = !wData.empty() && !wHora.empty();
      // Day first, whatever the workstation's locale.
      const TDateTime d = wComData ? StrToDate(wData) : TDateTime();
      const TDateTime h = wComData ? LeHora(wHora) : TDateTime();
      const int wCodEmp = StrToIntDef(Texto(o, "BDCODIGOUNICO"), 0);
      Append();
      FN("BDCODEMP").SetAsInteger(wCodEmp);
      // A company not found keeps its code in the row, without a name.
      if (FEmpresas->SearchKey("BDCODEMP", {Variant(wCodEmp)})) FN("BDNOMEEMP").SetAsString(FEmpresas->FN("BDNOMEMP").AsString());
      FN("BDTIPOPROC").SetAsString(Descricao(FListaSistema, Texto(o, "BDCODSIS")));
      FN("BDPROCESSO").SetAsString(Descricao(FListaAgendamento, Texto(o, "BDCODTIPOAGEND")));
      FN("BDSTATUS").SetAsString(Descricao(FListaStatus, Texto(o, "BDCODIGOSTATUS")));
      FN("BDOBSERVACAO").SetAsString(Texto(o, "BDMOTIVO"));
      if (wComData) {
        FN("BDDATAPROC").SetAsString(wData + " - " + wHora);
        FN("BDDATA").SetAsDateTime(d);
        FN("BDHORA").SetAsDateTime(h);
        // A TDateTime holds days in its whole part and the time in its fraction, so the sum joins
        // them: day 45000 plus 0.5 is noon of that day.
        FN("BDDATAHORA").SetAsDateTime(TDateTime(d.Value + h.Value));
      }
      Post();
    }
    // Sorts on the joined value, because BDDATAPROC is day-first text and would not sort by time.
    SetIndexFieldNamesProperty("BDDATAHORA");
    First();
  } catch (const EPulvoSemConexao&) {
    FMensagemFalha = cMsgServicoPulvoParado;
  } catch (const Exception&) {
    // Invalid replies and unreadable codes, dates or times also end here. Rows posted before the
    // failure remain, but the sort and the move to the first row are skipped.
    FMensagemFalha = cMsgErro;
  }
  if (!FMensagemFalha.empty()) DlgInfOk(FMensagemFalha);
}

}  // namespace escrita

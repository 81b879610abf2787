#include "entries/headers/uUtil_YKCancelamento.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "core/uUtil_YK.h"
#include "entries/headers/uLancamentoEntSaiMGR.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace utilyk_cancelamento {

enum TTipoCancelado { tcSaida, tcEntrada, tcServico };

struct TCanceladoTipo {
  TTipoCancelado Tipo;
  const char* Legenda;      // caption of the review object
  const char* Descricao;    // "entrada", "saída", "serviço"
};

constexpr TCanceladoTipo cTiposCancelados[] = {
    {tcSaida, "Lançamentos de saída cancelados", "saída"},
    {tcEntrada, "Lançamentos de entrada cancelados", "entrada"},
    {tcServico, "Lançamentos de serviço cancelados", "serviço"},
};

std::string DataCancSQL(TDateTime prData) { return QuotedStr(FormatDateTime("yyyy-mm-dd", prData)); }

// What a cancelled exit's own rows lose, in the tables prTabela names (the stored ones or their
// session copies), for the rows of condition prCond: with prZera the values of its items and product
// lines and its C195 rows; its installments in every case.
std::vector<std::string> ScriptLinhasSaidaCancelada(const std::function<std::string(const char*)>& prTabela,
                                                    const std::string& prCond, bool prZera) {
  std::vector<std::string> w;
  if (prZera) {
    w.push_back("update " + prTabela("OKA_EMP_TMOVSAIITENS") + " set " +
                TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVSAIITENS") + " " + prCond);
    w.push_back("update " + prTabela("OKA_EMP_TMOVPROSAI") + " set " + TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() + " " +
                prCond);
    w.push_back("delete from " + prTabela("OKA_EMP_TC195SAI") + " " + prCond);
  }
  w.push_back("delete from " + prTabela("OKA_EMP_TMOVSAIPAR") + " " + prCond);
  return w;
}

// What a cancelled document of the kind loses, its header aside.
std::vector<std::string> ScriptDependentes(TTipoCancelado prTipo, int prEmp, int prChave, bool prZera) {
  const std::string e = IntToStr(prEmp), k = IntToStr(prChave);
  const std::string C = "where BDCODEMP = " + e + " and " + "BDCHAVE = " + k;
  std::vector<std::string> w;
  // What the cancelled document loses is read from the registry of document trees: every link row
  // (its delete trigger removes the posting in the books the link names, or the E115 value it ties)
  // and the Simples Nacional rows (a cancelled note is no revenue); the header, the items and what
  // the registry keeps stay.
  TTextoSQL wArvore("EXECUTE PROCEDURE SP_CANCELA_DOCUMENTO(");
  wArvore.Literal(prTipo == tcSaida ? "SAI" : prTipo == tcEntrada ? "ENT" : "SER") << ", " << prEmp << ", " << prChave
                                                                                  << ")";
  w.push_back(wArvore.Texto());
  // A cancelled document withholds no INSS: the payroll notes of this module its INSS links point to
  // go with the links (a note the payroll product already paid stays), as when it is deleted.
  using TFolha = TLancamentoItemPadraoMGR::TTipoItemFolha;
  const TFolha wFolha = prTipo == tcSaida ? TFolha::Saida : prTipo == tcEntrada ? TFolha::Entrada : TFolha::Servico;
  for (int wTipoLanc : {0, 1}) {
    const char* wVinculo = TLancamentoItemPadraoMGR::TabelaLancamentoFolha(wFolha, wTipoLanc);
    if (!wVinculo || (wTipoLanc == 1 && wFolha != TFolha::Servico)) continue;
    TTextoSQL wNotas("EXECUTE PROCEDURE SP_APAGA_NOTAS_FOLHA(");
    wNotas.Literal(wVinculo) << ", " << prEmp << ", " << prChave << ", NULL)";
    w.push_back(wNotas.Texto());
  }
  switch (prTipo) {
    case tcSaida:
      for (std::string& l : ScriptLinhasSaidaCancelada([](const char* t) { return std::string(t); }, C, prZera))
        w.push_back(std::move(l));
      break;
    case tcEntrada:
      if (prZera) {
        w.push_back("update OKA_EMP_TMOVENTITENS set " + TLancamentoItemEntSaiMGR::ZeraValoresSQL("OKA_EMP_TMOVENTITENS") +
                    " " + C);
        w.push_back("update OKA_EMP_TMOVPROENT set " + TOKA_EMP_TMOVPROPADRAOMGR::ZeraValoresSQL() + " " + C);
        for (const char* t : {"delete from TOL_OKA_EMP_TC195ENT t ", "delete from TOL_OKA_EMP_TC195ENTPR t "})
          w.push_back(t + std::string("where t.bdCODEMP = ") + e + "  and t.BDCHAVE  = " + k);
        for (const char* t : {"delete from OKA_EMP_TC195ENT e ", "delete from OKA_EMP_TMOVENTANTIMP e "})
          w.push_back(t + std::string("where e.bdCODEMP = ") + e + "  and e.BDCHAVE  = " + k);
      }
      w.push_back("delete from OKA_EMP_TMOVENTPAR s where (s.BDCODEMP = " + e + ") and       (s.BDCHAVE  = " + k + ") ");
      break;
    case tcServico:
      // Company and key go to the procedure as typed arguments, never as condition text.
      if (prZera) w.push_back("EXECUTE PROCEDURE SP_ZERA_CAMPOS_NUMERICOS('OKA_EMP_TMOVSER', " + e + ", " + k + ", 'S')");
      w.push_back("delete from OKA_EMP_TMOVSERPAR s where (s.BDCODEMP = " + e + ") and       (s.BDCHAVE  = " + k + ") ");
      break;
  }
  return w;
}

// The statements that cancel one stored entry and remove what depends on it.
std::vector<std::string> ScriptCancelamento(TDAOFactory& prDAO, TTipoCancelado prTipo, int prEmp, int prChave,
                                            TDateTime prDataCanc, bool prZera) {
  const std::string e = IntToStr(prEmp), k = IntToStr(prChave);
  const std::string C = "where BDCODEMP = " + e + " and " + "BDCHAVE = " + k;
  std::vector<std::string> w;
  std::string wCab = "update " + prDAO.GetTableName() + " set BDCODSITNF = 2, " + "BDDATACANC = " +
                     (prDataCanc.IsEmpty() ? std::string("NULL") : DataCancSQL(prDataCanc)) + " ";
  if (prZera && prTipo != tcServico) wCab += ", " + TLancamentoEntSaiMGR::ZeraValoresSQL();
  const std::string wSet = wCab.substr(wCab.find(" set "));
  wCab += C;
  if (prDAO.GetHugeFileForTpIntegracao()) {
    wCab += " AND BDSESSAO = " + IntToStr(prDAO.GetSessaoImp());
    // A row staged in a session names a stored document (the server staged it for this): the
    // stored header is the one cancelled; the staged copy follows for the review.
    w.push_back("update " + prDAO.GetTableNamePhysicist() + wSet + C);
  }
  w.push_back(wCab);
  for (std::string& d : ScriptDependentes(prTipo, prEmp, prChave, prZera)) w.push_back(std::move(d));
  return w;
}

// The stored service entries written from the same document as the goods entry prChave of the
// kind (a conjugated note: TOL_OKA_EMP_TMOVENT_SER / TOL_OKA_EMP_TMOVSAI_SER) are cancelled with
// it as the run cancels the service entries of its own conjugated notes: situation 2, the
// cancellation's date, the note value zeroed with prZera and the item lines zeroed in every case;
// what a cancelled service entry loses goes; the links stay.
std::vector<std::string> ScriptServicosVinculados(TConexaoBanco& prCon, TTipoCancelado prTipo, int prEmp, int prChave,
                                                  TDateTime prDataCanc, bool prZera) {
  if (prTipo == tcServico) return {};
  TTextoSQL q("SELECT DISTINCT BDCHAVESER FROM ");
  if (prTipo == tcEntrada)
    q << "TOL_OKA_EMP_TMOVENT_SER WHERE BDCODEMP = " << prEmp << " AND BDCHAVEENT = " << prChave;
  else
    q << "TOL_OKA_EMP_TMOVSAI_SER WHERE BDCODEMP = " << prEmp << " AND BDCHAVESAI = " << prChave;
  std::vector<std::string> w;
  for (const auto& l : prCon.ConsultaSQL(q.Texto())) {
    const int wServico = l[0].AsInteger();
    TTextoSQL u("update OKA_EMP_TMOVSER set BDCODSITNF = 2, BDDATACANC = ");
    u.Data(prDataCanc);
    if (prZera) u << ", BDVALORNOTA = 0";
    u << " where BDCODEMP = " << prEmp << " and BDCHAVE = " << wServico;
    w.push_back(u.Texto());
    w.push_back("update OKA_EMP_TMOVSERITENS set " + TLancamentoItemServicoMGR::ZeraValoresSQL() +
                " where BDCODEMP = " + IntToStr(prEmp) + " and BDCHAVE = " + IntToStr(wServico));
    for (std::string& d : ScriptDependentes(tcServico, prEmp, wServico, false)) w.push_back(std::move(d));
  }
  return w;
}

// The run's exits of company prCodEmp staged in session prSessao that the server step cancelled
// (those named by the cancellations of session prSessaoCanc) end as a later run's cancellation
// leaves a stored exit: with prZera the note's values, its items' and product lines' values zeroed
// and its C195 rows gone; its installments gone in every case. The postings and the Simples Nacional
// rows are written at the confirmation, which leaves a cancelled exit without them.
void CancelaSaidasDaSessao(TConexaoBanco& prCon, int prSessao, int prSessaoCanc, int prCodEmp, bool prZera) {
  if (prSessao <= 0 || prSessaoCanc <= 0) return;
  TTextoSQL q("SELECT DISTINCT TRIM(BDCHAVENFE) FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE (BDSESSAO = ");
  q << prSessaoCanc << " OR BDSESSAO = " << prSessao << ") AND TRIM(COALESCE(BDCHAVENFE, '')) NOT IN ('', 'INUT')";
  std::set<int> wChaves;
  for (const auto& l : prCon.ConsultaSQL(q.Texto())) {
    // The row names the key masked; exits hold its digits.
    TTextoSQL s("SELECT BDCHAVE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
    s << prSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCODSITNF = 2 AND TRIM(BDCHAVENFE) = ";
    s.Literal(SoNumeros(l[0].AsStringDef()));
    for (const auto& k : prCon.ConsultaSQL(s.Texto())) wChaves.insert(k[0].AsInteger());
  }
  for (const int wChave : wChaves) {
    const std::string C = "where BDSESSAO = " + IntToStr(prSessao) + " and BDCODEMP = " + IntToStr(prCodEmp) +
                          " and BDCHAVE = " + IntToStr(wChave);
    if (prZera) prCon.ExecSQL("update TMP_OKA_EMP_TMOVSAI_TEMP set " + TLancamentoEntSaiMGR::ZeraValoresSQL() + C);
    for (const std::string& l :
         ScriptLinhasSaidaCancelada([](const char* t) { return TDAOFactory::NomeTabelaSessao(t); }, C, prZera))
      prCon.ExecSQL(l);
  }
}

// Whether the month of the cancellation date is locked for the object's process.
bool MesBloqueado(TBloqueioLancamento_KVT& prBloqueio, TDAOFactory& prDAO, int prEmp, TDateTime prData) {
  if (prData.IsEmpty()) return false;
  return prBloqueio.Execute(prEmp, prDAO.GetProcessoBloqueioLanc(), StartOfTheMonth(prData),
                            DateOf(EndOfTheMonth(prData)));
}

void AtualizaObjeto(TComponent* prSelf, TDAOFactory& prDAO, const TCanceladoTipo& prTipo, bool prZera,
                    TInconsistencias_KVT* prInc, TStringList* prLog) {
  if (prDAO.GetTypePost() == tpMemory) {
    prDAO.EmptyDataSetDao();
    return;
  }
  struct TCancelado {
    int Emp;
    int Chave;
    TDateTime DataCanc;
    Variant IdPulvo;
  };
  // The rows are read first; the object is emptied at the end (its rows leave the object only:
  // deleting them through the object would remove the stored entries themselves).
  std::vector<TCancelado> wLinhas;
  TField* wPulvo = prDAO.FindField("BDIDPULVO");
  for (prDAO.First(); !prDAO.Eof(); prDAO.Next())
    wLinhas.push_back({prDAO.FN("BDCODEMP").AsInteger(), prDAO.FN("BDCHAVE").AsInteger(),
                       prDAO.FN("BDDATACANC").AsDateTime(), wPulvo ? wPulvo->AsVariant() : Variant()});
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(prSelf));
  TBloqueioLancamento_KVT wBloqueio(nullptr);
  wBloqueio.SetConexao(&prDAO.Conexao());
  for (const TCancelado& c : wLinhas) {
    if (MesBloqueado(wBloqueio, prDAO, c.Emp, c.DataCanc)) {
      if (prInc != nullptr) {
        TListaPK wPK;
        wPK.Add("BDIDPULVO", c.IdPulvo);
        prInc->Add_Atencao(std::string("Lançamento de ") + prTipo.Descricao + " - chave " + QuotedStr(IntToStr(c.Chave)) +
                               ": Não integrada - cancelamento " + prTipo.Descricao,
                           false, &wPK);
      }
      continue;
    }
    std::vector<std::string> wScript = ScriptCancelamento(prDAO, prTipo.Tipo, c.Emp, c.Chave, c.DataCanc, prZera);
    for (std::string& l : ScriptServicosVinculados(prDAO.Conexao(), prTipo.Tipo, c.Emp, c.Chave, c.DataCanc, prZera))
      wScript.push_back(std::move(l));
    bool wTemAjusteM220 = false;
    const std::string wCond = "WHERE (BDCODEMP = " + IntToStr(c.Emp) + ")   AND (BDCHAVE = " + IntToStr(c.Chave) + ")";
    if (prTipo.Tipo == tcEntrada) {
      wSQL->CommandText("SELECT bdCODEMP FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 " + wCond);
      wTemAjusteM220 = !wSQL->Eof();
      if (wTemAjusteM220) wScript.push_back("DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 " + wCond);
    }
    const std::string wErro = wSQL->Executa_Script(wScript);
    if (!wErro.empty())
      throw Exception("Não foi possível cancelar o lançamento de " + std::string(prTipo.Descricao) + " de chave " +
                      IntToStr(c.Chave) + ": " + wErro);
    // The cancellation applied, told once per document (the entry's number when it has one).
    if (prInc != nullptr) {
      const char* wTabela = prTipo.Tipo == tcEntrada ? "OKA_EMP_TMOVENT" : prTipo.Tipo == tcSaida ? "OKA_EMP_TMOVSAI" : "OKA_EMP_TMOVSER";
      const std::string wDoc =
          Trim(prDAO.Conexao().ValorSQL(std::string("SELECT FIRST 1 BDNUMDOCINI FROM ") + wTabela + " " + wCond).AsStringDef());
      prInc->Add_Informativo(std::string("Lançamento de ") + prTipo.Descricao + " - chave " + QuotedStr(IntToStr(c.Chave)) +
                                 (wDoc.empty() ? std::string() : ", documento " + wDoc) + ": cancelamento aplicado em " +
                                 FormatDateTime("dd/mm/yyyy", c.DataCanc) + ".",
                             false);
    }
    if (wTemAjusteM220) {
      const std::string wMsg = "Lançamento de entrada - chave " + IntToStr(c.Chave) +
                               ": Nota de entrada cancelada, serão excluidos os lançamentos de ajustes da "
                               "contribuição PIS/Cofins Apurado(M220/M620).";
      if (prInc != nullptr) prInc->Add_Atencao(wMsg, true);
      if (prLog != nullptr) prLog->Add(wMsg);
    }
  }
  prDAO.EmptyDataSetDao();
}

void AtualizaLista(TComponent* prSelf, const std::vector<TDAOFactory*>& prListaDAO, bool prZera,
                   TInconsistencias_KVT* prInc, TStringList* prLog, std::initializer_list<TTipoCancelado> prTipos) {
  for (TDAOFactory* wDAO : prListaDAO) {
    if (wDAO == nullptr) continue;
    for (const TCanceladoTipo& t : cTiposCancelados) {
      if (std::find(prTipos.begin(), prTipos.end(), t.Tipo) == prTipos.end()) continue;
      if (wDAO->GetDescricaoTreeViewImportacao() == t.Legenda) AtualizaObjeto(prSelf, *wDAO, t, prZera, prInc, prLog);
    }
  }
}

struct TLinhaCancInut {
  bool Nova = false;        // a "<canc>" or "<inut>" line: a new row
  bool Posta = false;       // a closing line: post the row
  std::string Campo;        // field set by the line
  Variant Valor;
};

void DefineCampoCancInut(TDAOFactory& prCds, const std::string& prCampo, const Variant& prValor) {
  prCds.FN(prCampo).SetAsVariant(prValor);
}

void DefineCampoCancInut(TClientDataSet& prCds, const std::string& prCampo, const Variant& prValor) {
  prCds.SetValue(prCampo, prValor);
}

}  // namespace utilyk_cancelamento

using namespace utilyk_cancelamento;

std::unique_ptr<TStringList> CancelarInutilizarLancamentosBD(TComponent* prOwner, TTImportacaoNFe prTipoImp,
                                                             int prSessao, int prCodEmp, int prSessaoLanCanc,
                                                             int prSessaoLanInut) {
  auto wLista = std::make_unique<TStringList>();
  wLista->SetSorted(true);
  wLista->SetDuplicates(dupIgnore);
  {
    TImportacaoYKClient wCliente;
    wCliente.CancelarInutilizarLancamentos(prSessao, prCodEmp, prSessaoLanCanc, prSessaoLanInut);
  }
  {
    std::unique_ptr<TTPARGERMGR> wParGer(TTPARGERMGR::CreateMgr(prOwner));
    CancelaSaidasDaSessao(TConexaoBanco::Atual(), prSessao, prSessaoLanCanc, prCodEmp, wParGer->GetZERANFCANCELADA());
  }
  const std::string wPrefixo = prTipoImp == tiXML
                                   ? "'Arquivo ' || '''' || COALESCE(INCO.BDNOMEARQUIVO, '') || '''' || ', Chave"
                                   : "'Chave";
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(prOwner));
  wSQL->CommandText(
      "SELECT CASE WHEN INCO.BDCODINCONSISTENCIA = 147 THEN COALESCE(I.BDDESCRICAO, '') || ' Arquivo: ' || '''' || "
      "COALESCE(INCO.BDNOMEARQUIVO, '') || '''' "
      "            WHEN INCO.BDCODINCONSISTENCIA = 148 THEN " +
      wPrefixo +
      " ' || '''' || COALESCE(INCO.BDCHAVENFECANC, '') || '''' || ': ' || I.BDDESCRICAO "
      "       END BDDESCRICAO "
      "FROM OKA_INCON_TMOVSAI INCO "
      "LEFT OUTER JOIN TINCONSISTENCIAS I ON(I.BDCODINCONSISTENCIA = INCO.BDCODINCONSISTENCIA) "
      "WHERE INCO.BDSESSAO = " +
      IntToStr(prSessao));
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) wLista->Add(wSQL->FN("BDDESCRICAO").AsString());
  wSQL->CommandText("DELETE FROM OKA_INCON_TMOVSAI WHERE BDSESSAO = " + IntToStr(prSessao), eaExecute);
  return wLista;
}

std::string GetArquivoCancInut() {
  return (std::filesystem::path(TAmbiente::GetPastaPrograma()) / "inutilizadas_canceladas.txt").string();
}

namespace utilyk_cancelamento {

// The lines of the side file, read and checked whole (none when the marker or the file is missing).
std::vector<TLinhaCancInut> LeLinhasCancInut() {
  if (!ExisteFiscalIni()) return {};
  const std::string wArquivo = GetArquivoCancInut();
  std::ifstream wEntrada(wArquivo, std::ios::binary);
  if (!wEntrada) return {};
  // Read and check every line first, so that a bad value leaves the dataset untouched.
  std::vector<TLinhaCancInut> wLinhas;
  enum { evNenhum, evCanc, evInut } wEvento = evNenhum;
  std::string wLinha;
  int wNumero = 0;
  auto Inteiro = [&](const std::string& prValor) {
    int w = 0;
    if (!TryStrToInt(Trim(prValor), w))
      throw Exception("Valor inteiro inválido no arquivo " + QuotedStr(wArquivo) + ", linha " + IntToStr(wNumero) +
                      ": " + QuotedStr(Trim(prValor)) + ".");
    return Variant(w);
  };
  while (std::getline(wEntrada, wLinha)) {
    ++wNumero;
    if (!wLinha.empty() && wLinha.back() == '\r') wLinha.pop_back();
    TLinhaCancInut l;
    if (wLinha == "<canc>" || wLinha == "<inut>") {
      l.Nova = true;
      wEvento = wLinha == "<canc>" ? evCanc : evInut;
      wLinhas.push_back(l);
      continue;
    }
    if (wLinha == "</canc>" || wLinha == "</inut>") {
      if (wEvento != evNenhum) {
        l.Posta = true;
        wLinhas.push_back(l);
      }
      wEvento = evNenhum;
      continue;
    }
    if (wEvento == evNenhum) continue;
    const size_t p = wLinha.find('=');
    if (p == std::string::npos || wLinha.find('=', p + 1) != std::string::npos) continue;
    const std::string wNome = wLinha.substr(0, p), wValor = wLinha.substr(p + 1);
    if (wEvento == evCanc) {
      if (wNome == "ChaveNFe") l = {false, false, "BDCHAVENFE", Variant(wValor)};
    } else if (wNome == "ChaveNFe") {
      l = {false, false, "BDCHAVENFE", Variant(Trim(wValor))};
    } else if (wNome == "Modelo") {
      l = {false, false, "BDMODELO", Inteiro(wValor)};
    } else if (wNome == "Serie") {
      l = {false, false, "BDSERIE", Variant(Trim(wValor))};
    } else if (wNome == "Documento_inicial") {
      l = {false, false, "BDNUMDOCINI", Inteiro(wValor)};
    } else if (wNome == "Documento_final") {
      l = {false, false, "BDNUMDOCFIM", Inteiro(wValor)};
    }
    if (!l.Campo.empty()) wLinhas.push_back(l);
  }
  return wLinhas;
}

// One row per block of the lines on a dataset that appends, sets a field and posts.
template <class D>
void AplicaLinhasCancInut(int prSessao, D& prCds, const std::vector<TLinhaCancInut>& prLinhas) {
  bool wAberta = false;
  for (const TLinhaCancInut& l : prLinhas) {
    if (l.Nova) {
      if (wAberta) prCds.Post();
      prCds.Append();
      DefineCampoCancInut(prCds, "BDSESSAO", Variant(prSessao));
      wAberta = true;
    } else if (l.Posta) {
      if (wAberta) prCds.Post();
      wAberta = false;
    } else if (wAberta) {
      DefineCampoCancInut(prCds, l.Campo, l.Valor);
    }
  }
  if (wAberta) prCds.Post();
}

}  // namespace utilyk_cancelamento

void CarregaLancamentoCancInut(int prSessao, TDAOFactory* prCdsCanceladas) {
  if (prCdsCanceladas == nullptr) return;
  AplicaLinhasCancInut(prSessao, *prCdsCanceladas, LeLinhasCancInut());
}

void CarregaLancamentoCancInut(int prSessao, TClientDataSet* prCdsCanceladas) {
  if (prCdsCanceladas == nullptr) return;
  AplicaLinhasCancInut(prSessao, *prCdsCanceladas, LeLinhasCancInut());
}

void TProcessosAuxiliaresImportacaoNFE::AtualizaLancamentosCancelamentos(TComponent* prSelf,
                                                                         const std::vector<TDAOFactory*>& prListaDAO,
                                                                         bool prZeraNFCancelada,
                                                                         TInconsistencias_KVT* prInconsistencias_KVT,
                                                                         TStringList* prLogAdicional) {
  AtualizaLista(prSelf, prListaDAO, prZeraNFCancelada, prInconsistencias_KVT, prLogAdicional, {tcSaida, tcEntrada});
}

void TProcessosAuxiliaresImportacaoNFSE::AtualizaLancamentosCancelamentos(TComponent* prSelf,
                                                                          const std::vector<TDAOFactory*>& prListaDAO,
                                                                          bool prZeraNFCancelada,
                                                                          TInconsistencias_KVT* prInconsistencias_KVT) {
  AtualizaLista(prSelf, prListaDAO, prZeraNFCancelada, prInconsistencias_KVT, nullptr, {tcServico});
}

}  // namespace escrita

// "escrita empresa per" and "escrita empresa dcomp": a PER credit request of the company and the
// compensations (DCOMP) filed against it, written through their managers with keys and orders from
// the server; each run answers the request's balance.

#include <iostream>
#include <string>

#include "Comandos.h"
#include "ConexaoComando.h"
#include "export/federal/uOKA_EMP_TMOVDCOMPDBMGR.h"
#include "export/federal/uOKA_EMP_TMOVPERDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/Referencias.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::app {

namespace empresa_perdcomp {

const char* const cNadaGravado = "nada foi gravado.";

// A reference month AAAAMM of option prOpcao (absent: prPadrao).
int LeReferencia(const TValoresOpcoes& prOpcoes, const std::string& prOpcao, int prPadrao) {
  // The default is returned as it stands, without the checks below, so a caller may pass 0 or a
  // month it has worked out itself.
  if (!prOpcoes.count(prOpcao)) return prPadrao;
  const std::string t = Trim(prOpcoes.at(prOpcao));
  int w = 0;
  // The order of the tests matters: w is compared only once the six characters have parsed as a
  // number. With 202402, w / 100 is 2024 and w % 100 is 2, which passes; 202413 fails on month 13,
  // and "-20241", also six characters long, fails on the year.
  if (t.size() != 6 || !TryStrToInt(t, w) || w / 100 < 1900 || w % 100 < 1 || w % 100 > 12)
    throw EUsoComando("Referência inválida em " + prOpcao + ": \"" + t + "\" (AAAAMM).");
  return w;
}

// An amount above zero of option prOpcao ("1000,00", "1.000,00" or "1000.00").
Currency LeValor(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  // at() throws when the option is absent, so this helper fits only options that the command
  // tables mark as required.
  const std::string t = Trim(prOpcoes.at(prOpcao));
  Currency w;
  if (!Currency::TryParse(t, w) || w <= Currency())
    throw EUsoComando("Valor inválido em " + prOpcao + ": \"" + t + "\" (um valor acima de zero, como 1000,00).");
  return w;
}

std::string Valor(Currency prValor) { return FormatFloat("#,##0.00", prValor); }

// The balance and situation of a request, as the panel shows them.
std::string Saldo(int prEmp, int prChave) {
  // wDono is the owner given to the manager, so nothing here deletes p; p must not be used after
  // this function returns.
  TComponent wDono(nullptr);
  auto* p = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, false);
  p->GetConsultaPainel(prEmp, 0, false, false);
  // A key the panel query does not bring gives an empty text, not an error. Both commands call
  // this after Post, when the record has already been written and still has to be reported.
  if (!p->SearchKey("BDCHAVE", {prChave})) return std::string();
  return "saldo " + Valor(p->FN("BDSALDO").AsCurrency()) + " (" + Trim(p->FN("BDSITUACAO").AsString()) + ")";
}

// Every option is read and checked before the connection is opened, so a mistyped value ends the
// run without touching the database. The rectified request is then looked up, and only after that
// is a key taken and the record posted.
int Per(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const int wRef = LeReferencia(prOpcoes, "--referencia", 0);
  const Currency wValor = LeValor(prOpcoes, "--valor");
  const TDateTime wTransmissao = LeDataComando("--transmissao", prOpcoes.at("--transmissao"), 1990);
  int wTipo = 0;
  if (prOpcoes.count("--tipo")) {
    const std::string t = Trim(prOpcoes.at("--tipo"));
    // Exactly one character from 0 to 3 is accepted, so "02" is refused. The digit becomes its
    // number by subtraction: '2' - '0' gives 2.
    if (t.size() != 1 || t[0] < '0' || t[0] > '3')
      throw EUsoComando("Valor de --tipo inválido: \"" + t +
                        "\" (0 restituição, 1 ressarcimento, 2 reembolso, 3 declaração de compensação).");
    wTipo = t[0] - '0';
  }
  // The presence of the option is the flag and its value is the date, so a cancelled request
  // always comes with a cancellation date.
  const bool wCancelado = prOpcoes.count("--cancelado") > 0;
  const TDateTime wCancelamento = wCancelado ? LeDataComando("--cancelado", prOpcoes.at("--cancelado"), 1990) : TDateTime();
  const bool wBancaria = LeSimNao(prOpcoes, "--bancaria", false);
  const int wRetifica = LeCodigo(prOpcoes, "--retifica", "Chave do pedido retificado");
  const TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  // Declared after wConexao, and therefore destroyed before it: the managers it owns go while the
  // connection still exists. Keep this order.
  TComponent wDono(nullptr);
  auto* m = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, true);
  std::string wReciboRetificado;
  if (wRetifica) {
    m->SelectConsulta(wEmp, wRetifica);
    if (m->IsEmpty())
      throw Exception("O pedido " + IntToStr(wRetifica) + " da empresa " + IntToStr(wEmp) +
                      " não existe: nada foi gravado. Os pedidos são listados por \"escrita relatorio perdcomp --empresa " +
                      IntToStr(wEmp) + "\".");
    // The receipt is copied now because the same manager m is pointed at another query just below
    // and no longer stands on the rectified request.
    wReciboRetificado = m->GetRECIBO();
  }
  // The condition 1 = 0 matches no row, so the manager opens with the columns of the table and no
  // records, ready for Append without loading existing requests.
  m->CommandText("select * from OKA_EMP_TMOVPER where 1 = 0");
  // The key is requested only after the checks above, so a refused run does not ask the server for
  // one.
  const int k = TOKA_EMP_TMOVPERMGR::GetChaveServidor(wEmp, 0, 1);
  m->Append();
  m->SetCODEMP(wEmp);
  m->SetCHAVE(k);
  m->SetTPPEDIDO(wTipo);
  m->SetREFLAN(wRef);
  m->SetVALOR(wValor);
  m->SetDTTRANSMITIDO(wTransmissao);
  if (prOpcoes.count("--recibo")) m->SetRECIBO(Trim(prOpcoes.at("--recibo")));
  m->SetCANCELADA(wCancelado);
  if (wCancelado) m->SetDTCANC(wCancelamento);
  // As with the cancellation, giving the option marks the refusal, and its text is stored as the
  // reason.
  m->SetRECUSADA(prOpcoes.count("--recusado") > 0);
  if (prOpcoes.count("--recusado")) m->SetMOTIVORECUSA(Trim(prOpcoes.at("--recusado")));
  m->SetBANCARIA(wBancaria);
  m->SetRETIFICADO(wRetifica != 0);
  // The link is kept on the new record, as the key and, when there is one, the receipt of the
  // rectified request; this function sets no field on the rectified request itself.
  if (wRetifica) {
    m->SetCHAVERETIFICADO(wRetifica);
    if (!wReciboRetificado.empty()) m->SetRECIBORETIFICADO(wReciboRetificado);
  }
  m->Post();
  // Saldo runs after Post and reads through a manager of its own, so the balance is queried again
  // rather than taken from m. The key k is what the dcomp command expects in --pedido.
  std::cout << "Pedido PER " << k << " da empresa " << wEmp << ": " << Valor(wValor) << " de "
            << GetRefComBarras(wRef) << ", transmitido em " << FormatDateTime("dd/mm/yyyy", wTransmissao) << ", "
            << Saldo(wEmp, k) << ". As compensações: \"escrita empresa dcomp --codigo " << wEmp << " --pedido " << k
            << " --valor VALOR --transmissao DATA\".\n";
  return 0;
}

// Follows the same sequence as Per: options first, then the connection, then checks that the
// request, the DARF and the debit type exist, and the write last. The compensation is stored under
// the key of its request plus an order number.
int DComp(const TValoresOpcoes& prOpcoes) {
  const int wEmp = LeEmpresa(prOpcoes, "--codigo");
  const int wPedido = LeCodigo(prOpcoes, "--pedido", "Chave do pedido");
  const Currency wValor = LeValor(prOpcoes, "--valor");
  const TDateTime wTransmissao = LeDataComando("--transmissao", prOpcoes.at("--transmissao"), 1990);
  // The transmission date must be read first because it supplies the default: a transmission on
  // 15/03/2024 gives 202403.
  const int wRef = LeReferencia(prOpcoes, "--referencia", DateToRef(wTransmissao));
  int wFormal = 2;
  if (prOpcoes.count("--formalizacao")) {
    const std::string t = Trim(prOpcoes.at("--formalizacao"));
    if (t.size() != 1 || t[0] < '1' || t[0] > '3')
      throw EUsoComando("Valor de --formalizacao inválido: \"" + t +
                        "\" (1 processo administrativo, 2 DComp, 3 DComp com crédito reconhecido em processo).");
    wFormal = t[0] - '0';
  }
  const int wDebito = LeCodigo(prOpcoes, "--debito", "Código do tipo de débito");
  const int wDarf = LeCodigo(prOpcoes, "--darf", "Chave do DARF");
  const bool wCancelada = prOpcoes.count("--cancelada") > 0;
  const TDateTime wCancelamento =
      wCancelada ? LeDataComando("--cancelada", prOpcoes.at("--cancelada"), 1990) : TDateTime();
  TConexaoComando wConexao(prOpcoes, {wEmp}, cNadaGravado);
  TComponent wDono(nullptr);
  {
    auto* p = TOKA_EMP_TMOVPERMGR::CreateMgr(&wDono, false);
    p->SelectConsulta(wEmp, wPedido);
    if (p->IsEmpty())
      throw Exception("O pedido PER " + IntToStr(wPedido) + " da empresa " + IntToStr(wEmp) +
                      " não existe: nada foi gravado. Registre-o com \"escrita empresa per --codigo " + IntToStr(wEmp) +
                      "\".");
  }
  // Zero means no DARF was given and skips the check. The count filters by company as well as key,
  // so a DARF that exists only in another company is refused.
  if (wDarf) {
    TTextoSQL d("select count(*) from TDARFPADRAO where BDCODEMP = ");
    d << wEmp << " and BDCHAVEDARF = " << wDarf;
    if (wConexao.Con.ValorSQL(d.Texto()).AsInt64Def() == 0)
      throw Exception("O DARF " + IntToStr(wDarf) + " da empresa " + IntToStr(wEmp) + " não existe: nada foi gravado.");
  }
  // Debit types are looked up by code alone, with no company in the condition.
  if (wDebito) {
    TTextoSQL d("select count(*) from OKA_BASE_TDCOMPTPDEB where BDCODTPDEB = ");
    d << wDebito;
    if (wConexao.Con.ValorSQL(d.Texto()).AsInt64Def() == 0)
      throw Exception("O tipo de débito " + IntToStr(wDebito) + " não está cadastrado: nada foi gravado.");
  }
  auto* m = TOKA_EMP_TMOVDCOMPMGR::CreateMgr(&wDono, true);
  m->CommandText("select * from OKA_EMP_TMOVDCOMP where 1 = 0");
  // The order is requested for this company and request together, and goes into the record beside
  // the request's key.
  const int o = TOKA_EMP_TMOVDCOMPMGR::GetOrdemServidor(wEmp, wPedido, 1, 0);
  m->Append();
  m->SetCODEMP(wEmp);
  m->SetCHAVE(wPedido);
  m->SetORDEM(o);
  m->SetREFLAN(wRef);
  m->SetDTTRANSMITIDO(wTransmissao);
  // The option counts from 1 but the field is stored from 0: the default 2 is saved as 1, and 3 as
  // 2.
  m->SetTPFORMAL(wFormal - 1);
  if (prOpcoes.count("--recibo")) m->SetRECIBO(Trim(prOpcoes.at("--recibo")));
  m->SetCANCELADA(wCancelada);
  if (wCancelada) m->SetDTCANC(wCancelamento);
  // Without these options the fields are not assigned at all, so no zero code or key is written by
  // this function.
  if (wDebito) m->SetCODTPDEB(wDebito);
  if (wDarf) m->SetCHAVEDARF(wDarf);
  m->SetVALOR(wValor);
  m->Post();
  std::cout << "Compensação " << o << " do pedido PER " << wPedido << " da empresa " << wEmp << ": " << Valor(wValor)
            << (wCancelada ? " (cancelada)" : "") << "; pedido com " << Saldo(wEmp, wPedido)
            << ". O relatório: \"escrita relatorio perdcomp --empresa " << wEmp << "\".\n";
  return 0;
}

}  // namespace empresa_perdcomp

// The trailing true marks an option as required. Per reads --valor and --transmissao with at() and
// no presence test, so these marks must stay in step with it.
TComando ComandoEmpresaPer() {
  return {"per",
          "Grava um pedido de crédito PER da empresa e mostra a sua chave e o seu saldo",
          {{"--codigo", "Código da empresa", true},
           {"--referencia", "Referência do pedido: AAAAMM", true},
           {"--valor", "Valor do crédito pedido (1000,00)", true},
           {"--transmissao", std::string("Data da transmissão: ") + cFormatoData, true},
           {"--tipo", "0 restituição (padrão), 1 ressarcimento, 2 reembolso, 3 declaração de compensação"},
           {"--recibo", "Número do recibo da transmissão"},
           {"--cancelado", std::string("Data do cancelamento do pedido: ") + cFormatoData},
           {"--recusado", "Motivo da recusa do pedido"},
           {"--bancaria", "sim: crédito recebido pelo banco (padrão: não)"},
           {"--retifica", "Chave do pedido da empresa que este retifica"},
           {"--banco", cDescricaoBanco}},
          empresa_perdcomp::Per};
}

// Unlike in the per command, --referencia is optional here, since DComp can derive it from the
// transmission date.
TComando ComandoEmpresaDcomp() {
  return {"dcomp",
          "Grava uma compensação (DComp) de um pedido PER da empresa e mostra o saldo do pedido",
          {{"--codigo", "Código da empresa", true},
           {"--pedido", "Chave do pedido PER (a que \"escrita empresa per\" mostrou)", true},
           {"--valor", "Valor compensado (1000,00)", true},
           {"--transmissao", std::string("Data da transmissão: ") + cFormatoData, true},
           {"--referencia", "Referência da compensação: AAAAMM (padrão: o mês da transmissão)"},
           {"--formalizacao", "1 processo administrativo, 2 DComp (padrão), 3 DComp com crédito reconhecido em processo"},
           {"--recibo", "Número do recibo da transmissão"},
           {"--debito", "Código do tipo de débito compensado"},
           {"--darf", "Chave do DARF do débito compensado"},
           {"--cancelada", std::string("Data do cancelamento da compensação: ") + cFormatoData},
           {"--banco", cDescricaoBanco}},
          empresa_perdcomp::DComp};
}

}  // namespace escrita::app

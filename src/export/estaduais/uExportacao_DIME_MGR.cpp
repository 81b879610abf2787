#include "export/estaduais/uExportacao_DIME_MGR.h"

#include <cstdlib>
#include <memory>

#include <filesystem>
#include <fstream>

#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/ClienteHTTPS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacao_DIME_MGR_ {

std::string EscapaXML(const std::string& prTexto) {
  std::string w;
  w.reserve(prTexto.size() + 16);
  for (char c : prTexto) {
    switch (c) {
      case '&': w += "&amp;"; break;
      case '<': w += "&lt;"; break;
      case '>': w += "&gt;"; break;
      case '"': w += "&quot;"; break;
      case '\'': w += "&apos;"; break;
      default: w += c;
    }
  }
  return w;
}

std::string& EnderecoConfigurado() {
  static std::string w;
  return w;
}

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

}  // namespace uExportacao_DIME_MGR_

// ---- pre-validation

std::string TValidaDime::EnderecoBase() {
  if (!uExportacao_DIME_MGR_::EnderecoConfigurado().empty()) return uExportacao_DIME_MGR_::EnderecoConfigurado();
  if (const char* e = std::getenv("ESCRITA_DIME_VALIDADOR"); e && *e) return e;
  return "https://sat.sef.sc.gov.br";
}

void TValidaDime::SetEnderecoBase(const std::string& prEndereco) { uExportacao_DIME_MGR_::EnderecoConfigurado() = prEndereco; }

std::string TValidaDime::Envelope(const std::vector<std::string>& prLinhas) {
  std::string wTexto;
  for (const std::string& l : prLinhas) wTexto += l + "\r\n";
  const std::string wNs = EnderecoBase() + "/Sat.Declaracao.Dime.Validador.WS";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
         "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
         "<soap12:Body><ValidarDime xmlns=\"" +
         uExportacao_DIME_MGR_::EscapaXML(wNs) + "\"><pDime>" + uExportacao_DIME_MGR_::EscapaXML(wTexto) +
         "</pDime><pUsuario></pUsuario></ValidarDime></soap12:Body></soap12:Envelope>\r\n";
}

std::vector<TErrosDime> TValidaDime::fRetornaResultadoValidacaoDIME(const std::vector<std::string>& prLinhas) {
  TClienteHTTPS wCliente;
  const std::string wNs = EnderecoBase() + "/Sat.Declaracao.Dime.Validador.WS";
  // The content type of SOAP 1.2 carries the action.
  const TRespostaHTTPS r = wCliente.Post(EnderecoBase() + "/wsDime/ValidadorDime.asmx", Envelope(prLinhas),
                                         "application/soap+xml; charset=utf-8; action=\"" + wNs + "/ValidarDime\"");
  if (!r.Ok()) throw Exception(r.Mensagem.empty() ? "Resposta inválida do validador da DIME." : r.Mensagem);
  // An answer is a document with its declaration before the envelope; any other cannot be read.
  if (Trim(r.Corpo).rfind("<?xml", 0) != 0) throw Exception("Resposta do validador da DIME sem declaração XML.");
  TXMLX_Doc wDoc;
  std::string wMotivo;
  if (!pCarregaArquivoXML(wDoc, r.Corpo, true, &wMotivo) || !wDoc.FNode)
    throw Exception("Resposta inválida do validador da DIME: " + wMotivo);
  if (wDoc.FNode->FTagName != "Envelope") throw Exception("Resposta do validador da DIME sem envelope.");
  std::vector<TErrosDime> w;
  TXMLX_Node* s = fCataNode(wDoc.FNode, "Status");
  if (!s || Trim(s->FValue) != "Erro") return w;
  TXMLX_Node* e = fCataNode(wDoc.FNode, "Erros");
  if (!e) return w;
  for (TXMLX_Node* c : e->Children()) {
    w.push_back({fIntegerXML(c, "Linha"), fStringXML(c, "Mensagem")});
  }
  return w;
}

std::vector<std::string> TValidaDime::Valida(const std::vector<std::string>& prLinhas) {
  std::vector<TErrosDime> r;
  try {
    r = fRetornaResultadoValidacaoDIME(prLinhas);
  } catch (const Exception&) {
    r = {{0, "Uma conexão com o servidor da Dime não pôde ser estabelecida."}};
  }
  std::vector<std::string> w;
  for (const TErrosDime& e : r) w.push_back("Linha " + std::to_string(e.FLinha) + ": " + e.FMensagem);
  return w;
}

// ---- export manager

TExportacao_DIME_MGR* TExportacao_DIME_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_DIME_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

std::string TExportacao_DIME_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "DIMESC_" + PadLeft(std::to_string(prEmpresa), 6, '0') + "_" + std::to_string(prReferencia) + ".TXT";
}

void TExportacao_DIME_MGR::CarregaDados() {
  FLinhas.clear();
  FCabecalhos.clear();
  FConfiguracoes.clear();
  const int wFim = FReferenciaFinal > 0 ? FReferenciaFinal : FReferenciaInicial;
  TTextoSQL e("SELECT BDCODEMP, BDREFERENCIA, BDCODTIPO, BDNUMITEM, BDVALOR from OKA_SP_EXP_DIME(");
  e << FEmpresa << ", " << FReferenciaInicial << ", " << wFim
    << ")  where (BDNUMCAMPO > 0)  order by BDCODEMP,BDREFERENCIA, bdclassificacao, bdcodnat, BDNUMITEM, BDCODCID, "
       "BDSIGLAUF, BDNUMCAMPO";
  for (const auto& l : Conexao().ConsultaSQL(e.Texto()))
    FLinhas[{uExportacao_DIME_MGR_::Inteiro(l[0]), uExportacao_DIME_MGR_::Inteiro(l[1])}].push_back({uExportacao_DIME_MGR_::Inteiro(l[2]), uExportacao_DIME_MGR_::Inteiro(l[3]), l[4].AsFloatDef()});
  TTextoSQL c("select BDCODEMP, BDREFERENCIA, BDQTDTRABATIVDIMESCGER, BDINDTPDECLARACAO, BDCODCONT from "
              "OKA_EMP_TDIMESCGER where bdCODEMP = ");
  c << FEmpresa << " and BDREFERENCIA >= " << FReferenciaInicial << " and BDREFERENCIA <= " << wFim
    << " and BDCODPERIODO = 7";
  for (const auto& l : Conexao().ConsultaSQL(c.Texto()))
    FCabecalhos[{uExportacao_DIME_MGR_::Inteiro(l[0]), uExportacao_DIME_MGR_::Inteiro(l[1])}] = {uExportacao_DIME_MGR_::Inteiro(l[2]), l[3].IsNull() ? -1 : uExportacao_DIME_MGR_::Inteiro(l[3]), uExportacao_DIME_MGR_::Inteiro(l[4])};
  for (const auto& l : Conexao().ConsultaSQL(
           "select c.BDCODCONFDIMESC, c.BDCODREGAPU, a.bdregapuexp FROM OKA_ESTADOS_TCONFDIMESC c, "
           "OKA_ESTADOS_TCADREGAPU a where c.bdcodregapu = a.bdcodregapu "))
    FConfiguracoes[uExportacao_DIME_MGR_::Inteiro(l[0])] = {uExportacao_DIME_MGR_::Inteiro(l[1]), uExportacao_DIME_MGR_::Inteiro(l[2])};
}

bool TExportacao_DIME_MGR::Exportar() {
  FErrosValidacao.clear();
  if (!wGeradorExportacao || !wGeradorExportacao->TemLeiaute()) throw Exception("Leiaute da DIME indisponível");
  CarregaDados();
  wGeradorExportacao->LimpaArquivo();
  wGeradorExportacao->SetArquivo(NomeArquivo(FEmpresa, FReferenciaInicial));
  std::string wErro;
  const bool wGravou = wGeradorExportacao->Executa(wErro);
  if (FValidar) {
    const std::string wArquivo = wGeradorExportacao->GetPastaPadrao() + "/" + wGeradorExportacao->GetArquivo();
    if (std::filesystem::is_regular_file(wArquivo)) {
      std::ifstream f(wArquivo, std::ios::binary);
      std::vector<std::string> l;
      for (std::string t; std::getline(f, t);) {
        if (!t.empty() && t.back() == '\r') t.pop_back();
        l.push_back(t);
      }
      FErrosValidacao = TValidaDime::Valida(l);
      if (FErrosValidacao.empty()) DlgInfOk(TValidaDime::cSemErros);
    }
  }
  return wGravou;
}

double TExportacao_DIME_MGR::GetCampoGia(int prEmpresa, int prReferencia, int prTipo, int prItem) const {
  auto it = FLinhas.find({prEmpresa, prReferencia});
  if (it == FLinhas.end()) return 0.0;
  for (const TLinhaExp& l : it->second)
    if (l.Tipo == prTipo && l.Item == prItem) return l.Valor;
  return 0.0;
}

double TExportacao_DIME_MGR::GetCampoQuadro11(int prEmpresa, int prReferencia, int prItem) const {
  return GetCampoGia(prEmpresa, prReferencia, 46, prItem);
}

std::string TExportacao_DIME_MGR::GetCreditosPresumidos(int prEmpresa, int prReferencia) const {
  return GetCampoGia(prEmpresa, prReferencia, 67, 990) > 0 ? "1" : "2";
}

bool TExportacao_DIME_MGR::GetValoresQuadro12(int prEmpresa, int prReferencia) const {
  auto it = FLinhas.find({prEmpresa, prReferencia});
  if (it == FLinhas.end()) return false;
  for (const TLinhaExp& l : it->second)
    if (l.Tipo == 48 && l.Valor > 0) return true;
  return false;
}

std::string TExportacao_DIME_MGR::GetHaMovimento(int prEmpresa, int prReferencia) {
  auto v = [&](int t, int i) { return GetCampoGia(prEmpresa, prReferencia, t, i); };
  bool wPresente = false;
  if (auto it = FLinhas.find({prEmpresa, prReferencia}); it != FLinhas.end())
    for (const TLinhaExp& l : it->second) wPresente = wPresente || l.Tipo == 2 || l.Tipo == 3;
  std::string w;
  if (v(32, 40) > 0 || GetValoresQuadro12(prEmpresa, prReferencia) || v(5, 10) > 0 || v(6, 60) > 0 || v(33, 60) > 0 ||
      wPresente)
    w = "3";
  else if (v(32, 40) != 0)
    w = "1";
  else if (v(24, 80) > 0 || v(12, 10) > 0 || v(30, 990) > 0 || v(36, 998) > 0)
    w = "2";
  else
    w = "1";
  FTipoMovimentacao = w == "3" ? tmgComMovimento : w == "2" ? tmgSemMovComSaldo : tmgSemMovSemSaldo;
  return w;
}

std::string TExportacao_DIME_MGR::GetTransferenciaCredito(int prEmpresa, int prReferencia) {
  auto v = [&](int t, int i) { return GetCampoGia(prEmpresa, prReferencia, t, i); };
  const bool wTransf = v(58, 990) > 0 || v(54, 160) > 0 || v(54, 170) > 0 || v(54, 180) > 0 || v(54, 190) > 0 ||
                       v(56, 960) > 0 || v(56, 970) > 0 || v(56, 980) > 0;
  const bool wReceb = v(60, 990) > 0 || v(33, 60) > 0;
  TTextoSQL c("select first 1 BDCOOPAGRO from SP_TEMPPARESTSC(");
  c << prEmpresa << ", " << prReferencia << ")";
  if (UpperCase(Trim(Conexao().ValorSQL(c.Texto()).AsStringDef())) == "TRUE") return "5";
  if (wTransf && wReceb) return "4";
  if (wTransf) return "2";
  if (wReceb) return "3";
  return "1";
}

std::string TExportacao_DIME_MGR::GetNumeroFuncionarios(int prEmpresa, int prReferencia) const {
  auto it = FCabecalhos.find({prEmpresa, prReferencia});
  return it == FCabecalhos.end() ? "0" : std::to_string(it->second.Trabalhadores);
}

int TExportacao_DIME_MGR::GetCodContador(int prEmpresa, int prReferencia) const {
  auto it = FCabecalhos.find({prEmpresa, prReferencia});
  return it == FCabecalhos.end() ? 0 : it->second.Contador;
}

int TExportacao_DIME_MGR::GetTipoDeclaracaoDime(int prEmpresa, int prReferencia) const {
  if (FTipoDeclaracao) return FTipoDeclaracao->ItemIndex();
  auto it = FCabecalhos.find({prEmpresa, prReferencia});
  return it == FCabecalhos.end() ? -1 : it->second.TipoDeclaracao;
}

int TExportacao_DIME_MGR::GetCodRegApuracao(int prConfiguracao) const {
  auto it = FConfiguracoes.find(prConfiguracao);
  return it == FConfiguracoes.end() ? 0 : it->second.first;
}

int TExportacao_DIME_MGR::GetRegApuracao(int prConfiguracao) const {
  auto it = FConfiguracoes.find(prConfiguracao);
  return it == FConfiguracoes.end() ? 0 : it->second.second;
}

}  // namespace escrita

// The AgiliBLUE parser ("Nfse" notes of declaration groups) and the Assessor Público parser ("NOTA"
// notes of flat PREST/TOM elements). Both check each file of the list before reading: a file of
// another company leaves the list with its message and the others are read. Notes are keyed by
// their number and their provider's document: two providers' note 10 stay two notes.

#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"
#include <functional>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

class TObjNFSeImport_AgiliBLUE : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_AgiliBLUE, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_AgiliBLUE(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "Nfse";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  std::string Especie;     // species of the notes instead of "NFS-e"
  std::string CODCIDCLI;   // the generic client's city (kept for its setters)
  std::string UFCLI;       // the generic client's state
  std::string CNPJCLI;     // the generic client's CNPJ
  bool AplicarDescVlrCont = false;

protected:
  TListaArquivosNFSe FProprios;  // the single path's list, when the run gave none
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSEImport_AssessorPublico : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_AssessorPublico, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_AssessorPublico(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "NOTA";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view prTextoMinusculo) override;
  bool fValidaArquivo() override;
  std::string Cliente;           // the taker's CNPJ of a note without one
  bool ObterCidadeNota = false;  // the note's city and state from the provider's municipality

protected:
  TListaArquivosNFSe FProprios;  // the single path's list, when the run gave none
  bool GetIgnoreDecode() override { return true; }
  void pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_AgiliBLUE_AssessorPublico_ {

std::string EntreAA(const std::string& t, const std::string& prAbre, const std::string& prFecha) {
  const size_t i = t.find(prAbre);
  if (i == std::string::npos) return {};
  const size_t f = t.find(prFecha, i + prAbre.size());
  return t.substr(i + prAbre.size(), f == std::string::npos ? std::string::npos : f - i - prAbre.size());
}

// The file check of both layouts: by the service kind (0 both, 1 issued only, 2 taken only) the
// provider's block, then the taker's, must hold the company's CNPJ. A file that fails leaves the
// list with its message (to the manager's messages when it gave its list); true when any is left.
bool ValidaArquivosAA(TObjNFSeImport& p, TListaArquivosNFSe*& prLista, TListaArquivosNFSe& prProprio,
                      const std::vector<std::string>& prEntradas, const std::string& prTagPrestador,
                      const std::string& prTagTomador, const std::function<std::string(const std::string&)>& prTexto) {
  const std::string wEmpresa = SoNumeros(p.FCNPJEmpresa);
  auto Contem = [&](const std::string& t, const std::string& prTag) {
    const std::string b = TiraTodosSinais(EntreAA(t, "<" + prTag + ">", "</" + prTag + ">"));
    return !wEmpresa.empty() && b.find(wEmpresa) != std::string::npos;
  };
  TListaArquivosNFSe wFicam;
  for (const std::string& e : prEntradas) {
    bool wOk = false;
    std::string t;
    try {
      t = prTexto(e);
      if (p.FTipoServico < 2) wOk = Contem(t, prTagPrestador);
      if (!wOk && (p.FTipoServico == 0 || p.FTipoServico == 2)) wOk = Contem(t, prTagTomador);
    } catch (const std::exception&) {
      wOk = false;
    }
    if (wOk) {
      int wId = 0;
      if (prLista)
        for (const TArquivoNFSe& a : *prLista)
          if (a.FTexto == e) wId = a.FIDPulvo;
      wFicam.push_back({e, wId});
      continue;
    }
    const std::string wMotivo = MsgServicosNaoPertenceNFSe(p.FTipoServico);
    const std::string m = "Arquivo " + e + ": " + wMotivo;
    p.AddMensagemRecusaArquivo(m);
  }
  if (prLista) {
    *prLista = std::move(wFicam);
  } else {
    prProprio = std::move(wFicam);
    prLista = &prProprio;
  }
  return !prLista->empty();
}

}  // namespace uObjNFSeImport_AgiliBLUE_AssessorPublico_

using namespace uObjNFSeImport_AgiliBLUE_AssessorPublico_;

// ---- AgiliBLUE

bool TObjNFSeImport_AgiliBLUE::fReconheceArquivo(std::string_view t) {
  for (const char* s : {"identificacaoorgaogerador", "situacaonfse", "itemlei116", "issqnretido", "codigoautenticidade"})
    if (t.find(s) == std::string_view::npos) return false;
  return true;
}

bool TObjNFSeImport_AgiliBLUE::fValidaArquivo() {
  return ValidaArquivosAA(*this, FListArqs, FProprios, EntradasLeitura(), "IdentificacaoPrestador",
                          "IdentificacaoTomador", [this](const std::string& e) { return TextoEntrada(e); });
}

void TObjNFSeImport_AgiliBLUE::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  auto H = [N](const std::string& prCaminho) { return N->GetNodeValueByName_Hierarquico_Str(prCaminho); };
  const std::string D = "DeclaracaoPrestacaoServico.";
  auto Num = [&](const std::string& prCaminho) { return LeValorCampo(prCaminho, Trim(H(D + prCaminho)), cNumeroQualquer); };
  const std::string wNumero = N->GetNodeValueByName_Str("Numero");
  FNotaAtual = wNumero;
  const std::string wPrestador = TiraTodosSinais(H(D + "IdentificacaoPrestador.CpfCnpj.Cnpj"));
  std::string wCPFTomador = TiraTodosSinais(H(D + "DadosTomador.IdentificacaoTomador.CpfCnpj.Cpf"));
  const bool wDaEmpresa = PrestadorEhEmpresa(wPrestador);
  const bool wEmitida = wDaEmpresa && FTipoServico <= 1;
  const bool wTomada = !wDaEmpresa && (FTipoServico == 0 || FTipoServico == 2);

  TNF_SERV w;
  std::string wOutro;
  if (wEmitida) {
    w.wTipoLancSP = "E";
    w.wFornecedor = FCNPJEmpresa;
    wOutro = !Trim(wCPFTomador).empty() ? wCPFTomador
                                        : TiraTodosSinais(H(D + "DadosTomador.IdentificacaoTomador.CpfCnpj.Cnpj"));
  } else if (wTomada) {
    w.wIdCliente = !Trim(wCPFTomador).empty() ? wCPFTomador
                                              : TiraTodosSinais(H(D + "IdentificacaoTomador.CpfCnpj.Cnpj"));
    // The taker of the declaration group, when it is written there.
    if (w.wIdCliente.empty()) w.wIdCliente = TiraTodosSinais(H(D + "DadosTomador.IdentificacaoTomador.CpfCnpj.Cnpj"));
    w.wTipoLancSP = "R";
    const std::string c = TiraTodosSinais(H(D + "IdentificacaoPrestador.CpfCnpj.Cpf"));
    wOutro = !Trim(c).empty() ? c : wPrestador;
  } else {
    wOutro = wPrestador;
  }

  // Values first: a note whose amount does not convert adds nothing.
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wDtEmissao = w.wDtExecucaoServ = LeDataCampo("DataEmissao", N->GetNodeValueByName_Str("DataEmissao"), fdAnoMesDia);
  w.wVlrContabil = Num("ValorServicos");
  w.wVlrDeducoes = Num("ValorDeducaoConstCivil");
  w.wVlrCofinsRet = Num("ValorCofins");
  w.wVlrCSLLRet = Num("ValorCsll");
  w.wVlrINSS = Num("ValorInss");
  w.wValorIRRF = Num("ValorIrrf");
  w.wVlrPISRet = Num("ValorPis");
  w.wBaseISSQN = Num("ValorBaseCalculoISSQN");
  w.wAliqISSQN = Num("AliquotaISSQN");
  w.wValorISSQN = Num("ValorISSQNCalculado");
  w.wVlrDesconto = Num("ValorDescontos");
  if (AplicarDescVlrCont) w.wVlrContabil -= w.wVlrDesconto;
  int64_t wRetido = 0;
  if (TryStrToInt64(Trim(H(D + "ISSQNRetido")), wRetido) && wRetido == 1) w.wVlrISSRet = w.wValorISSQN;
  const std::string wSubst = H(D + "NfseSubstituida");
  if (!wSubst.empty()) w.wNFSeSubs = wSubst;
  w.wDescServico = H(D + "ListaServico.DadosServico.Discriminacao");
  w.wCodServ = w.wCodAtvSer = w.wCodAtv = H(D + "ListaServico.DadosServico.ItemLei116");
  w.wChaveNFSe = N->GetNodeValueByName_Str("CodigoAutenticidade");
  int64_t wCodigo = 0;
  TryStrToInt64(Trim(H("SituacaoNfse.Codigo")), wCodigo);
  if (wCodigo < 0) wCodigo = -wCodigo;
  if (wCodigo == 2) {
    w.wSitTrib = "C";
    w.wDtAnulacao = LeDataOpcionalCampo("DataCancelamento", H("SituacaoNfse.DataCancelamento"), fdAnoMesDia);
    w.wTipoNFGISS = "2";
  } else {
    w.wTipoNFGISS = "1";
  }
  w.wSitucaoSped = wCodigo == 8 ? "00" : "02";
  w.wESpecie = Especie.empty() ? "NFS-e" : Especie;
  w.wTipoObs = "F";
  w.wCFOP = "5.124-999";
  w.wCondicao = FCondPag;
  w.wSerie = FSerie;
  w.wProduto = FProduto;
  if (FZerarCanc && w.wSitucaoSped == "02") w.pCancelaNFSe();

  // The other party: a person when its document is valid; otherwise an issued note goes to the
  // generic client.
  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  const bool wValido = !wOutro.empty() && wOutro.find_first_not_of('0') != std::string::npos && fCNPJ_CPF_Correto(wOutro);
  if (!p && wValido) {
    p = &prPessoas.Obtem(wOutro);
    p->bdCNPJCPF = wOutro;
    const std::string b = wEmitida ? D + "DadosTomador." : std::string("DadosPrestador.");
    p->bdNOME = H(wEmitida ? D + "DadosTomador.RazaoSocial" : "DadosPrestador.RazaoSocial");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = H(b + "Endereco.Logradouro") + ", " + H(b + "Endereco.Numero");
    p->bdCOMPLEMENTO = H(b + "Endereco.Complemento");
    p->bdBAIRRO = H(b + "Endereco.Bairro");
    p->bdCEP = H(b + "Endereco.Cep");
    p->bdNOMCID = H(b + "Endereco.Municipio.Descricao");
    p->bdUF = H(b + "Endereco.Municipio.Uf");
    if (wEmitida) {
      p->bdEMAIL = H(b + "Endereco.Contato.Email");
      p->bdIE = H(b + "InscricaoEstadual");
      if (Trim(p->bdIE).empty()) p->bdIE = "ISENTO";
      p->bdIM = H(b + "IdentificacaoTomador.InscricaoMunicipal");
    } else {
      p->bdEMAIL = H("DadosPrestador.Contato.Email");
      p->bdIE = "ISENTO";
      p->bdIM = H(D + "IdentificacaoPrestador.InscricaoMunicipal");
    }
  }
  if (p) {
    if (wEmitida) p->bdEHCLIENTE = true;
    if (wTomada) p->bdEHFORNECEDOR = true;
    w.wUFNota = p->bdUF;
    w.wInscEstadual = p->bdIE;
  } else if (wEmitida) {
    wOutro = CNPJCLI;
    w.wUFNota = UFCLI;
  }
  if (wEmitida) w.wIdCliente = wOutro;
  if (wTomada) w.wFornecedor = wOutro;
  prNotas.Obtem(wNumero + "_" + wPrestador) = std::move(w);
}

// ---- Assessor Público

bool TObjNFSEImport_AssessorPublico::fReconheceArquivo(std::string_view t) {
  for (const char* s : {"basecalc", "obsservico", "ativcod", "valortotalservicos"})
    if (t.find(s) == std::string_view::npos) return false;
  return true;
}

bool TObjNFSEImport_AssessorPublico::fValidaArquivo() {
  return ValidaArquivosAA(*this, FListArqs, FProprios, EntradasLeitura(), "PRESTCPFCNPJ", "TOMCPFCNPJ",
                          [this](const std::string& e) { return TextoEntrada(e); });
}

void TObjNFSEImport_AssessorPublico::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                      TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  auto S = [N](const char* prNome) { return N->GetNodeValueByName_Str(prNome); };
  auto Num = [&](TXMLX_Node* prNo, const char* prNome) {
    return LeValorCampo(prNome, Trim(prNo ? prNo->GetNodeValueByName_Str(prNome) : std::string()), cNumeroQualquer);
  };
  const std::string wNumero = S("COD");
  FNotaAtual = wNumero;
  const std::string wPrestador = TiraTodosSinais(S("PRESTCPFCNPJ"));
  std::string wTomador = TiraTodosSinais(S("TOMCPFCNPJ"));
  if (wTomador.empty()) wTomador = Cliente;
  const bool wTomada = !PrestadorEhEmpresa(wPrestador);
  const std::string wOutro = wTomada ? wPrestador : wTomador;

  TNF_SERV w;
  w.wIdCliente = wTomador;
  w.wFornecedor = wPrestador;
  w.wTipoLancSP = wTomada ? "R" : "E";
  w.wNrDocInicial = w.wNrDocFinal = wNumero;
  w.wDtEmissao = w.wDtExecucaoServ = LeDataCampo("DATA", S("DATA"), fdDiaMesAno);
  w.wCFOP = "5.124-999";
  w.wNatOPSer = 5124999;
  w.wESpecie = "NFS-e";
  w.wSerie = FSerie.empty() ? S("SERIECOD") : FSerie;
  w.wCondicao = FCondPag;
  w.wTipoObs = "F";
  w.wProduto = FProduto;
  const std::string wSituacao = UpperCase(Copy(Trim(S("SITDESC")), 1, 1));
  if (wSituacao == "C") {
    w.wSitTrib = "C";
    w.wSitucaoSped = "02";
    w.wTipoNFGISS = "2";
  } else {
    w.wSitTrib = "N";
    w.wSitucaoSped = "00";
    w.wTipoNFGISS = "1";
  }
  const std::string wCodSit = Trim(S("SITCOD"));
  if (!wCodSit.empty()) w.wSitucaoSped = wCodSit == "1" || wCodSit == "3" ? "00" : "02";
  w.wVlrContabil = Num(N, "VALORTOTALSERVICOS");
  const Currency wImposto = Num(N, "IMPOSTO"), wAliquota = Num(N, "ALIQUOTA"), wBase = Num(N, "BASECALC");
  if (!wImposto.IsZero() && !wAliquota.IsZero()) {
    w.wBaseISSQN = wBase;
    w.wAliqISSQN = wAliquota;
    w.wValorISSQN = wImposto;
    if (Trim(S("RETIDO")) == "S") w.wVlrISSRet = w.wValorISSQN;
  } else {
    w.wVlrOutras = wBase;
  }
  w.wVlrINSS = Num(N, "INSS");
  TXMLX_Node* wServico = N->GetFirstNodeName("SERVICO");
  if (wServico) {
    w.wCodServ = wServico->GetNodeValueByName_Str("CODIGO");
    w.wVlrDesconto = Num(wServico, "DESCONTO");
  }
  if (Trim(S("RETPIS")) == "S") w.wVlrPISRet = Num(N, "PIS");
  if (Trim(S("RETCOFINS")) == "S") w.wVlrCofinsRet = Num(N, "COFINS");
  if (Trim(S("RETCSLL")) == "S") w.wVlrCSLLRet = Num(N, "CSLL");
  w.wVlrDeducoes = Num(N, "DEDUCAO");
  w.wObservacao = S("OBSSERVICO");
  const std::string wAtividade = S("ATIVCOD");
  w.wCodAtvSer = fTrataCodAtv(wAtividade, tmX_XX, true);
  w.wCodAtvUnico = fTrataCodAtv(wAtividade, tmXX_XX, true);
  w.wCodAtv = wAtividade;
  w.wValorIRRF = Num(N, "IR");
  // The IR base from the company's IR rate: the accounting value when the IR is its share (within
  // ten cents), else the base the IR gives.
  w.wAliqIRRF = FPercIR;
  if (w.wValorIRRF > Currency() && FPercIR > Currency()) {
    const Currency wCalculado = w.wVlrContabil * FPercIR / Currency(100);
    const Currency wDiferenca = wCalculado > w.wValorIRRF ? wCalculado - w.wValorIRRF : w.wValorIRRF - wCalculado;
    w.wBaseIRRF = wDiferenca < Currency(0.1) ? w.wVlrContabil : w.wValorIRRF * Currency(100) / FPercIR;
  }

  TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wOutro);
  if (!p) {
    p = &prPessoas.Obtem(wOutro);
    p->bdCNPJCPF = wOutro;
    p->bdIE = "ISENTO";
    const std::string x = wTomada ? "PREST" : "TOM";
    auto P = [&](const char* prCampo) { return N->GetNodeValueByName_Str(x + prCampo); };
    p->bdIM = P("INSCRICAOMUN");
    p->bdNOME = P("NOMERAZAO");
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdENDERECO = P("PREFIXODESC") + " " + P("LOGDESC") + "," + P("LOGCOD");
    p->bdBAIRRO = P("BAIRRODESC");
    p->bdCEP = P("CEP");
    p->bdCODCID = P("MUNICIPIOCOD");
    p->bdNOMCID = P("MUNICIPIODESC");
    p->bdUF = P("MUNICIPIOUF");
  }
  (wTomada ? p->bdEHFORNECEDOR : p->bdEHCLIENTE) = true;
  if (ObterCidadeNota) {
    w.wUFNota = S("PRESTMUNICIPIOUF");
    w.wCodCidNota = S("PRESTMUNICIPIOCOD");
  } else {
    w.wUFNota = p->bdUF;
  }
  prNotas.Obtem(wNumero + "_" + wPrestador) = std::move(w);
}

namespace uObjNFSeImport_AgiliBLUE_AssessorPublico_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_AgiliBLUE>(),
                        RegisterComponentClass<TObjNFSEImport_AssessorPublico>(), true);
}  // namespace uObjNFSeImport_AgiliBLUE_AssessorPublico_

}  // namespace escrita

// Lençóis Paulista ("Nota") and Bauru ("NFe") XML files, read with the XMLX reader: a note of
// another company is skipped without a message; the first note of a number stays.

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_LencoisBauru_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroLencois = cNumeroQualquer;
}  // namespace uObjNFSeImport_LencoisBauru_
using uObjNFSeImport_LencoisBauru_::cNumeroLencois;

class TObjNFSEImport_Lencois_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSEImport_Lencois_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSEImport_Lencois_XMLX(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "Nota";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view t) override {
    return t.find("emissaodata") != std::string_view::npos && t.find("codigovalidacao") != std::string_view::npos;
  }

protected:
  void pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

class TObjNFSeImport_Bauru_XMLX : public TObjNFSeImportXMLX {
  KVT_CLASS(TObjNFSeImport_Bauru_XMLX, TObjNFSeImportXMLX)

public:
  explicit TObjNFSeImport_Bauru_XMLX(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
    FNodeXML = "NFe";
    FFormatoImp = tfXML;
  }
  bool fReconheceArquivo(std::string_view t) override {
    for (const char* p : {"dataemissaonfe", "statusnfe", "cpfcnpjtomador", "<prefeitura>bauru"})
      if (t.find(p) == std::string_view::npos) return false;
    return true;
  }

protected:
  void pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas, TListaNotasNFSe& prCanceladas,
                        TListaPessoasNFSe& prPessoas) override;
};

namespace uObjNFSeImport_LencoisBauru_ {

std::string StrLB(const TXMLX_Node* prNode, const char* prNome) {
  return prNode ? prNode->GetNodeValueByName_Str(prNome) : std::string();
}
std::string PrimeiroLB(const TXMLX_Node* prNode, const char* prNome) {
  return prNode ? prNode->GetFirstNodeValueByName_Str(prNome) : std::string();
}
const TXMLX_Node* AbaixoLB(const TXMLX_Node* prNode, const char* prNome) {
  return prNode ? prNode->GetFirstNodeName(prNome) : nullptr;
}
Currency NumLB(const TXMLX_Node* prNode, const char* prNome) { return LeValorCampo(prNome, StrLB(prNode, prNome), cNumeroLencois); }

// Bauru's amounts: every "." dropped, the comma the decimal mark ("1.500,00" -> 1500.00); blank 0;
// other text refuses the note.
// Bauru writes its amounts with the thousands point and the decimal comma ("1.234,56").
Currency ValorBauru(const TXMLX_Node* prNode, const char* prNome) {
  return LeValorCampo(prNome, StrLB(prNode, prNome), cNumeroVirgulaMilhar);
}

int TipoPessoaLB(const std::string& prDigitos) {
  return prDigitos.size() == 14 ? 0 : prDigitos.size() == 11 ? 1 : 2;
}

void CompletaEnderecoLB(TCLIENTES_FORNECEDORES& p, const std::string& prNumero) {
  if (!p.bdENDERECO.empty() && !prNumero.empty()) p.bdENDERECO += ", " + prNumero;
}

}  // namespace uObjNFSeImport_LencoisBauru_

using namespace uObjNFSeImport_LencoisBauru_;

void TObjNFSEImport_Lencois_XMLX::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* t = N->GetFirstNodeName("Tomador");
  const TXMLX_Node* p = N->GetFirstNodeName("Prestador");
  const TXMLX_Node* g = N->GetFirstNodeName("Nota");
  if (!g) g = N;
  TNF_SERV n;
  FNotaAtual = n.wNrDocInicial = n.wNrDocFinal = StrLB(g, "Numero");
  n.wChaveNFSe = StrLB(g, "codigoValidacao");
  if (LadoDaEmpresa(PrimeiroLB(p, "Inscricao"), PrimeiroLB(t, "Inscricao")) == tnNaoPertence) return;
  n.wCodAtv = n.wCodAtvSer = n.wCodAtvCPRB = PrimeiroLB(p, "Codigo");
  n.wDtEmissao = LeDataCampo("EmissaoData", StrLB(g, "EmissaoData"), fdAnoMesDia);
  n.wESpecie = "NFS-e";
  n.wTibutacaoNF = StrLB(g, "TributacaoISS");
  n.wDescServico = StrLB(g, "Descricao");
  n.wCodCidNota = StrLB(g, "CidadeExecucao");
  const std::string wSituacao = StrLB(g, "Situacao");
  if (wSituacao == "1" || wSituacao == "0") pSituacaoNFSe(n, wSituacao == "0");
  if (wSituacao == "0") n.wMotivoCancel = StrLB(AbaixoLB(N, "Cancelamento"), "MotivoDescricao");
  if (!(FZerarCanc && n.wSitucaoSped == "02")) {
    n.wVlrContabil = NumLB(g, "ValorTotal");
    n.wVlrPis = NumLB(g, "ValorPIS");
    n.wVlrCofins = NumLB(g, "ValorCOFINS");
    n.wVlrDeducoes = NumLB(g, "ValorDeducao");
    n.wVlrPISRet = NumLB(g, "RetencaoPIS");
    n.wVlrCofinsRet = NumLB(g, "RetencaoCOFINS");
    n.wVlrCSLLRet = NumLB(g, "RetencaoCSLL");
    n.wValorIRRF = NumLB(g, "RetencaoIRRF");
    n.wVlrINSS = NumLB(g, "RetencaoINSS");
    if (StrToIntDef(Trim(StrLB(g, "RecolhimentoObrigacao")), 0) == 1) {
      n.wVlrISSRet = NumLB(g, "ValorISS");
    } else {
      n.wBaseISSQN = NumLB(g, "BaseDeCalculo");
      n.wValorISSQN = NumLB(g, "ValorISS");
      n.wAliqISSQN = NumLB(g, "Aliquota");
    }
  }
  const std::string wCNPJTomad = t ? fRetornaCNPJCPFFormatado(SoNumeros(StrLB(t, "Inscricao"))) : std::string();
  const std::string wCNPJPrest = p ? fRetornaCNPJCPFFormatado(SoNumeros(StrLB(p, "Inscricao"))) : std::string();
  const bool wEmitida = PrestadorEhEmpresa(wCNPJPrest);
  const std::string wCNPJ = SoNumeros(wEmitida ? wCNPJTomad : wCNPJPrest);
  n.wTipoLancSP = n.wTipoLancISSQN = wEmitida ? "E" : "R";
  n.wFornecedor = Trim(SoNumeros(StrLB(p, "Inscricao")));
  n.wIdCliente = Trim(SoNumeros(StrLB(t, "Inscricao")));
  const TXMLX_Node* wEndNota = AbaixoLB(wEmitida ? t : p, "Endereco");
  if (n.wCodCidNota.empty() && wEndNota) {
    n.wCodCidNota = StrLB(wEndNota, "CidadeIBGE");
    n.wNomeCidNota = StrLB(wEndNota, "Cidade");
    n.wUFNota = StrLB(wEndNota, "Estado");
  }
  const std::string wChave = ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial);
  if (prNotas.Busca(wChave)) return;
  prNotas.Obtem(wChave) = std::move(n);

  TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wCNPJ);
  const TCLIENTES_FORNECEDORES wAnterior = c;
  c.bdEHCLIENTE = wEmitida;
  c.bdEHFORNECEDOR = !wEmitida;
  c.bdCNPJCPF = wEmitida ? wCNPJTomad : wCNPJPrest;
  c.bdTIPOPESSOA = TipoPessoaLB(wCNPJ);
  const bool wDoTomador = wEmitida && t;
  const TXMLX_Node* G = wDoTomador ? t : p;
  if (!G) return;
  const TXMLX_Node* e = G->GetFirstNodeName("Endereco");
  c.bdCNPJCPF = wDoTomador ? wCNPJTomad : wCNPJPrest;
  c.bdUF = StrLB(e, "Estado");
  c.bdIM = wDoTomador ? StrLB(e, "InscricaoMunicipal") : StrLB(p, "InscricaoMunicipal");
  c.bdCEP = StrLB(e, "Cep");
  c.bdNOME = wDoTomador ? StrLB(t, "Nome") : StrLB(p, "RazaoSocial");
  c.bdAPELIDO = wDoTomador ? StrLB(t, "Nome") : StrLB(p, "NomeFantasia");
  c.bdBAIRRO = StrLB(e, "Bairro");
  c.bdNOMCID = StrLB(e, "Cidade");
  c.bdENDERECO = StrLB(e, "Logradouro");
  c.bdCOMPLEMENTO = StrLB(e, "Complemento");
  if (wDoTomador) c.bdEMAIL = StrLB(t, "Email");
  c.bdPAIS = "1058";
  CompletaEnderecoLB(c, StrLB(e, "Numero"));
  c.CompletaCom(wAnterior);
}

void TObjNFSeImport_Bauru_XMLX::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (!N) return;
  const TXMLX_Node* g = N->GetFirstNodeName("ChaveNFe");
  const TXMLX_Node* v = N;  // the amounts are children of the note element
  const TXMLX_Node* dt = N->GetFirstNodeName("CPFCNPJTomador");
  const TXMLX_Node* dp = N->GetFirstNodeName("CPFCNPJPrestador");
  const TXMLX_Node* et = N->GetFirstNodeName("EnderecoTomador");
  const TXMLX_Node* ep = N->GetFirstNodeName("EnderecoPrestador");
  TNF_SERV n;
  FNotaAtual = n.wNrDocInicial = n.wNrDocFinal = StrLB(g, "NumeroNFe");
  n.wChaveNFSe = StrLB(g, "CodigoVerificacao");
  n.wSerie = StrLB(g, "SerieNFe");
  n.wESpecie = "NFS-e";
  if (LadoDaEmpresa(PrimeiroLB(dp, "CNPJ"), PrimeiroLB(dt, "CNPJ")) == tnNaoPertence) return;
  n.wDtEmissao = LeDataCampo("DataEmissaoNFe", StrLB(g, "DataEmissaoNFe"), fdDiaMesAno);
  n.wCodAtv = n.wCodAtvSer = n.wCodAtvCPRB = PrimeiroLB(N, "CodigoServico");
  pSituacaoNFSe(n, StrLB(N, "StatusNFe") != "Ativa");
  if (!(FZerarCanc && n.wSitucaoSped == "02")) {
    n.wVlrContabil = ValorBauru(v, "ValorServicos");
    n.wVlrPISRet = ValorBauru(v, "ValorPIS");
    n.wVlrCofinsRet = ValorBauru(v, "ValorCOFINS");
    n.wVlrCSLLRet = ValorBauru(v, "RetencaoCSLL");
    n.wValorIRRF = ValorBauru(v, "ValorIR");
    n.wVlrINSS = ValorBauru(v, "ValorINSS");
    n.wBaseISSQN = ValorBauru(v, "ValorBase");
    n.wValorISSQN = ValorBauru(v, "ValorISS");
    n.wAliqISSQN = ValorBauru(v, "AliquotaServicos");
    if (StrLB(v, "ISSRetido") == "SIM") n.wVlrISSRet = n.wValorISSQN;
  }
  auto Documento = [](const TXMLX_Node* d) {
    std::string w = StrLB(d, "CNPJ");
    return w.empty() ? StrLB(d, "CPF") : w;
  };
  const std::string wCNPJTomad = dt ? fRetornaCNPJCPFFormatado(SoNumeros(Documento(dt))) : std::string();
  const std::string wCNPJPrest = dp ? fRetornaCNPJCPFFormatado(SoNumeros(Documento(dp))) : std::string();
  const bool wEmitida = PrestadorEhEmpresa(wCNPJPrest);
  const std::string wCNPJ = SoNumeros(wEmitida ? wCNPJTomad : wCNPJPrest);
  n.wTipoLancSP = n.wTipoLancISSQN = wEmitida ? "E" : "R";
  n.wFornecedor = Trim(SoNumeros(Documento(dp)));
  n.wIdCliente = Trim(SoNumeros(Documento(dt)));
  const TXMLX_Node* wEndNota = wEmitida ? et : ep;
  n.wNomeCidNota = StrLB(wEndNota, "Cidade");
  n.wUFNota = StrLB(wEndNota, "UF");
  const bool wExterior = n.wUFNota == "EX";
  const std::string wChave = ChaveNotaNFSe(n.wFornecedor, n.wNrDocInicial);
  if (prNotas.Busca(wChave)) return;
  prNotas.Obtem(wChave) = std::move(n);

  TCLIENTES_FORNECEDORES& c = prPessoas.Obtem(wCNPJ);
  const TCLIENTES_FORNECEDORES wAnterior = c;
  c.bdEHCLIENTE = wEmitida;
  c.bdEHFORNECEDOR = !wEmitida;
  if (wExterior) {
    c.bdCNPJCPF.clear();
    c.bdTIPOPESSOA = 2;
  } else {
    c.bdCNPJCPF = wCNPJ;
    c.bdTIPOPESSOA = TipoPessoaLB(wCNPJ);
  }
  const TXMLX_Node* e = wEmitida ? et : ep;
  if (!e) return;
  c.bdCNPJCPF = wEmitida ? wCNPJTomad : wCNPJPrest;
  c.bdUF = StrLB(e, "UF");
  c.bdIM = StrLB(N, wEmitida ? "InscricaoTomador" : "InscricaoPrestador");
  c.bdCEP = StrLB(e, wEmitida ? "CEP" : "Cep");
  c.bdNOME = c.bdAPELIDO = StrLB(N, wEmitida ? "RazaoSocialTomador" : "RazaoSocialPrestador");
  c.bdBAIRRO = StrLB(e, "Bairro");
  c.bdNOMCID = StrLB(e, "Cidade");
  c.bdENDERECO = StrLB(e, "Logradouro");
  c.bdCOMPLEMENTO = StrLB(e, "ComplementoEndereco");
  c.bdEMAIL = StrLB(N, wEmitida ? "EmailTomador" : "EmailPrestador");
  c.bdFONE = StrLB(N, wEmitida ? "TelefoneTomador" : "TelefonePrestador");
  c.bdPAIS = "1058";
  CompletaEnderecoLB(c, StrLB(e, "NumeroEndereco"));
  c.CompletaCom(wAnterior);
}

namespace uObjNFSeImport_LencoisBauru_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Lencois_XMLX>(),
                        RegisterComponentClass<TObjNFSeImport_Bauru_XMLX>(), true);
}  // namespace uObjNFSeImport_LencoisBauru_

}  // namespace escrita

#include "import/nfse/parsers/uObjNFSeImport_Leiautes.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_JaraguaDoSul_ {

// A CPF (11 characters without punctuation) as written; any other document as 14 digits.
std::string DocumentoJaragua(const std::string& prTexto) {
  if (Length(TiraTodosSinais(prTexto)) == 11) return prTexto;
  return Trim(RightStr(PadLeft(SoNumeros(prTexto), 14, '0'), 14));
}

}  // namespace uObjNFSeImport_JaraguaDoSul_

using namespace uObjNFSeImport_JaraguaDoSul_;

TObjNFSEImport_JaraguaDoSul::TObjNFSEImport_JaraguaDoSul(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  FFormatoImp = tfCSV;
}

bool TObjNFSEImport_JaraguaDoSul::fReconheceArquivo(std::string_view t) {
  try {
    if (t.empty() || t.front() == '<') return false;
    const size_t f = t.find_first_of("\r\n");
    const std::string l(t.substr(0, f == std::string_view::npos ? t.size() : f));
    if (l.empty()) return false;
    const auto c = TStrings_Padrao_KVT_Unificado::GetQuebraLinhaCSV(l);
    return c.size() >= 62 && c[0] != "aliquota" && c[1] != "baseiss";
  } catch (...) {
    return false;
  }
}

void TObjNFSEImport_JaraguaDoSul::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                               TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  ExtrairDadosUnificado(prNotas, prPessoas, prCanceladas);
}

void TObjNFSEImport_JaraguaDoSul::pAdicionaNotaCSV(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  if (prLinha.empty()) return;
  const auto c = TStrings_Padrao_KVT_Unificado::GetQuebraLinhaCSV(prLinha);
  if (c.size() <= 61 || c[0] == "ALIQUOTA" || c[1] == "BASEISS") return;
  ++FNotasNoArquivo;
  auto K = [&c](int prColuna) -> const std::string& { return c[static_cast<size_t>(prColuna - 1)]; };
  // "." or "," as the decimal mark, no thousands mark; a blank amount does not convert either.
  auto Valor = [&](const char* prCampo, int prColuna) {
    return LeValorCampo(prCampo, K(prColuna), TFormaNumero{.Decimal = mdQualquer, .Milhar = false, .VazioZero = false});
  };
  FNotaAtual = Trim(K(20));
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(K(28), K(48), wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;

  TNF_SERV n;
  n.wAliqISSQN = Valor("alíquota", 1);
  n.wBaseISSQN = Valor("base do ISS", 2);
  if (!Trim(K(3)).empty()) {
    n.wDtAnulacao = LeDataCampo("data de cancelamento", K(3), fdDiaMesAno);
    n.wMotivoCancel = K(5);
  }
  n.wNomeCidNota = K(6);
  n.wCodCidNota = K(7);
  n.wVlrCofinsRet = Valor("COFINS retido", 8);
  n.wVlrCSLLRet = Valor("CSLL retida", 9);
  n.wCST = K(10);
  n.wNatOPSer = Converte("CST", K(10), [](const std::string& t) { return StrToInt(t); });
  n.wVlrDeducoes = Valor("deduções", 11);
  n.wDescServico = K(12);
  n.wDtEmissao = LeDataCampo("data de emissão", K(13), fdDiaMesAno);
  n.wUFNota = K(15);
  n.wVlrINSS = Valor("INSS", 18);
  n.wValorIRRF = Valor("IR", 19);
  n.wNrDocInicial = n.wNrDocFinal = K(20);
  n.wVlrOutras = Valor("outros valores", 21);
  n.wVlrPISRet = Valor("PIS retido", 22);
  n.wChaveNFSe = K(37);
  n.wCodAtvSer = Copy(K(41), 6);
  n.wSitTrib = K(42);
  n.wValorISSQN = Valor("valor do ISS", 59);
  n.wVlrContabil = Valor("total da nota", 61);
  n.wIdCliente = DocumentoJaragua(K(48));
  n.wFornecedor = DocumentoJaragua(K(28));
  n.wTipoLancSP = wEmitida ? "E" : "R";

  // The other party: the taker of an issued note, the provider of a taken one.
  const int g = wEmitida ? 43 : 23;  // first column of its group
  const std::string& wColunaDoc = K(g + 5);
  TCLIENTES_FORNECEDORES* p = nullptr;
  if (!TiraTodosSinais(wColunaDoc).empty()) {
    // Under the document the note names (a CNPJ written with 13 digits is the note's 14), so that
    // the entry finds its participant.
    p = &prPessoas.Obtem(DocumentoJaragua(wColunaDoc));
    const TCLIENTES_FORNECEDORES wAnterior = *p;
    p->bdBAIRRO = K(g);
    p->bdCEP = K(g + 1);
    p->bdNOMCID = K(g + 2);
    p->bdCODCID = K(g + 3);
    p->bdCOMPLEMENTO = K(g + 4);
    p->bdCNPJCPF = DocumentoJaragua(wColunaDoc);
    p->bdEMAIL = K(g + 6);
    p->bdENDERECO = wEmitida ? K(50) + ", " + K(57) : K(30) + ", " + K(36);
    p->bdUF = K(g + 8);
    p->bdFONE = K(g + 10);
    p->bdIM = K(g + 11);
    p->bdNOME = wEmitida ? K(56) : K(35);
    if (wEmitida) p->bdPAIS = K(58);
    p->bdIE = "ISENTO";
    p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
    p->bdEHCLIENTE = wEmitida;
    p->bdEHFORNECEDOR = !wEmitida;
    p->CompletaCom(wAnterior);
  }
  if (SoNumeros(wColunaDoc).empty()) (wEmitida ? n.wIdCliente : n.wFornecedor) = TiraTodosSinais(FCliDiversosCNPJ);
  if (AliqRedISS == 0 && n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN)
    n.wVlrOutras = n.wVlrContabil - n.wBaseISSQN;
  if (n.wVlrOutras < Currency()) n.wVlrOutras = Currency();
  n.wSerie = FSerie;
  n.wESpecie = Especie;
  n.wProduto = FProduto;
  n.wCondicao = FCondPag == "-1" ? "V" : FCondPag;
  n.wBaseIRRF = n.wVlrContabil;
  if (n.wCST == "202" || n.wCST == "204" || n.wCST == "302" || n.wCST == "304") n.wVlrISSRet = n.wValorISSQN;
  n.wSitucaoSped = n.wSitTrib == "E" ? "00" : "02";
  n.wTipoNFGISS = n.wSitTrib == "E" ? "1" : "2";
  if (FZerarCanc && n.wSitTrib == "C") n.pCancelaNFSe();
  TNF_SERV& r = prNotas.Obtem(Trim(K(20)) + Trim(K(28)) + Trim(K(48)));
  r = std::move(n);
  if (GeraParcelaAuto && r.wSitTrib != "C" && r.wCondicao == "P" && FParcelamento && PodeGerarParcela)
    FParcelamento(r, p);
}

namespace uObjNFSeImport_JaraguaDoSul_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_JaraguaDoSul>(), true);
}  // namespace uObjNFSeImport_JaraguaDoSul_

}  // namespace escrita

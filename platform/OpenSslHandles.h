#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/UniqueHandle.h"

namespace cw {

// Owning handles for OpenSSL objects, freed by OpenSSL's own functions.
using BioPtr = UniqueHandle<BIO, BIO_free_all>;
using X509Ptr = UniqueHandle<X509, X509_free>;
using Pkcs7Ptr = UniqueHandle<PKCS7, PKCS7_free>;
using X509StorePtr = UniqueHandle<X509_STORE, X509_STORE_free>;
using X509SigPtr = UniqueHandle<X509_SIG, X509_SIG_free>;
using MdCtxPtr = UniqueHandle<EVP_MD_CTX, EVP_MD_CTX_free>;

// PKCS7_get0_signers hands back a stack it allocated over certificates it does not own.
// sk_X509_free is a macro, so it is wrapped here.
struct X509StackShallowFree {
    void operator()(STACK_OF(X509) * stack) const { sk_X509_free(stack); }
};
using X509StackView = std::unique_ptr<STACK_OF(X509), X509StackShallowFree>;

}  // namespace cw
